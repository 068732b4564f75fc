#pragma once

#include "core/Flow.h"

namespace tav {

struct Program;

// Start-up steps 1 to 9, then the title screen.
[[noreturn]] void Startup(Program& program);
[[noreturn]] void RunTitleScreen(Program& program);
void ApplyTimeModeFromMenu(Program& program);

// The top loop: runs the entry points, hands failures to HandleFailure, and
// returns the exit code when the program ends (the farewell text is stored
// in program.farewell for the caller to leave on the terminal).
int RunTav(Program& program);
// The same loop entered at a given entry point (RunTav starts at Entry::Startup).
int RunTavFrom(Program& program, Entry first);

}  // namespace tav
