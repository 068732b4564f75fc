#pragma once
// The rows of a listing: one per pass, sorted by AOS within a scan step.

namespace tav {

struct Program;

void SortStepPasses(Program& program);
void PrintPassRow(Program& program, int slot);
void PageFullPause(Program& program);
void DayChangeOutput(Program& program);

}  // namespace tav
