#pragma once

#include <string>

namespace tav {

struct Program;

// One Tools action; the key that chose it ("1"-"5", "q", "Q"). "3" only
// clears the work area: the main menu runs the location entry.
std::string ToolsMenu(Program& program);

// The upper-casing of every typed Tools answer: only a-z change, as the DOS
// upper-casing did; CP437 letters stay.
std::string DosUpperCase(std::string text);

}  // namespace tav
