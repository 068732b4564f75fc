#pragma once

namespace tav {

struct Program;

// Shows the message for the code with currentFile, waits for the space bar and
// re-enters EnterMainMenu; while currentFile is "ZEVIRI.SQF" it ends the
// program (ProgramEnd) instead. Never returns.
[[noreturn]] void HandleFailure(Program& program, int code);
[[noreturn]] void ShowFailure(Program& program);
void ClearMessageLine(Program& program);
// The message text for a code ("  unknown failure          " for others).
const char* FailureMessage(int code);

}  // namespace tav
