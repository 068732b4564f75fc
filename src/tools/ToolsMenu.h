#pragma once

namespace tav {

struct Program;

// One Tools action; menuChoice holds the key that ended it ("1"-"5", "q", "Q").
void ToolsMenu(Program& program);

}  // namespace tav
