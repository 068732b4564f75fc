#pragma once

#include "platform/Failure.h"

namespace tav {

struct Program;

// Shows the message for the code with currentFile, waits for the space bar and
// re-enters EnterMainMenu; while currentFile is "ZEVIRI.SQF" and the start has
// not read the settings yet it ends the program (ProgramEnd) instead. Never
// returns.
[[noreturn]] void HandleFailure(Program& program, FailureCode code);

}  // namespace tav
