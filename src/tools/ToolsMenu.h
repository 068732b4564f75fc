#pragma once

#include <string>

namespace tav {

struct Program;

// One Tools action; menuChoice holds the key that ended it ("1"-"5", "q", "Q").
void ToolsMenu(Program& program);

// The upper-casing of every typed Tools answer: only a-z change, as the DOS
// upper-casing did; CP437 letters stay.
std::string DosUpperCase(std::string text);

}  // namespace tav
