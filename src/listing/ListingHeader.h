#pragma once

namespace tav {

struct Program;

// The page header of a listing on the output channel, with the screen frame,
// footer and (printer or file) the wait notice; cursor left at row 6, column 1.
// scanTime gives the day number the header shows.
void BeginListingPage(Program& program, double scanTime);
void ShowPleaseWait(Program& program);

}  // namespace tav
