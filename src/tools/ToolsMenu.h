#pragma once

#include <string>

namespace tav {

struct Program;

// One Tools action; the key that chose it ("1"-"5", "q", "Q"). "3" only
// clears the work area: the main menu runs the location entry.
std::string ToolsMenu(Program& program);

}  // namespace tav
