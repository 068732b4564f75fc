#pragma once
// The rows of a listing and the run that writes them: one row per pass,
// sorted by AOS within a scan step, the screen's page pause and the new day.

#include <functional>

#include "orbit/ListingState.h"

namespace tav {

struct Program;

// A row is written only when this is empty or says so (tav-list's filters).
using PassRowFilter = std::function<bool(int slot, const PassRecord& pass)>;

// One listing run's own state: it lives as long as the run.
struct ListingScan {
    ScanClock scan;
    PassSearchState search;
    PassRowFilter keepRow;
};

// Ends in EnterMainMenu ("q") or ShowTitleScreen (printer or file past endTime).
[[noreturn]] void RunPassScan(Program& program, ListingScan& run);
// One step of the run: the search, its rows, the scan moved on.
void ScanStep(Program& program, ListingScan& run);
void PrintPassRow(Program& program, const ListingScan& run, int slot);
void PageFullPause(Program& program);
void DayChangeOutput(Program& program, const ListingScan& run);

}  // namespace tav
