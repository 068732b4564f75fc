#pragma once
// Whether the terminal named by TERM can show TAV at all, asked of terminfo
// before the screen is set up, so that a terminal that cannot place the
// cursor gets one plain line instead of a garbled screen.

#include <string>

namespace tav {

// What is missing and how to mend it, as one line without its line end; ""
// when terminfo knows term and it can place the cursor. term is the value of
// TERM (nullptr when it is not set).
std::string TerminalProblem(const char* term);

}  // namespace tav
