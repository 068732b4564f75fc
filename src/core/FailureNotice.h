#pragma once
// The failure handler's words on the footer row, shared by the handler (which
// then returns to the main menu) and by the settings save (which carries on
// where it was).

#include <string>

#include "platform/Failure.h"

namespace tav {

struct Program;

void ClearMessageLine(Program& program);
// Sets failureMessage for code and shows it with name and "Continue: <Space>";
// a code without a message of its own first stands alone for three seconds.
void ShowFailureNotice(Program& program, FailureCode code, const std::string& name);
// Waits for the space bar, then clears the message line.
void WaitForContinue(Program& program);

}  // namespace tav
