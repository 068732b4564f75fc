#pragma once
// The rows of a listing and the run that writes them: one row per pass,
// sorted by AOS within a scan step, the screen's page pause and the new day.

namespace tav {

struct Program;

// Ends in EnterMainMenu ("q") or ShowTitleScreen (printer or file past endTime).
[[noreturn]] void RunPassScan(Program& program);
// One step of the run: the search, its rows, the scan moved on.
void ScanStep(Program& program);
void PrintPassRow(Program& program, int slot);
void PageFullPause(Program& program);
void DayChangeOutput(Program& program);

}  // namespace tav
