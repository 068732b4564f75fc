/*
 * Puts a failure on the footer row: ShowFailureNotice writes message and key hint without reading
 * a key, and WaitForContinue then blocks until the space bar.
 */
#include "core/FailureNotice.h"

#include "core/Program.h"
#include "core/ScreenKit.h"

namespace tav {

void ClearMessageLine(Program& program) {
    // Blanks columns 2 to 77 only, so column 1 and the hint's last character, in column 78, stay
    // until a caller overwrites them.
    for (int i = 0; i < 2; ++i) WriteAt(program, kFooterRow, 2, std::string(76, ' '));
}

void ShowFailureNotice(Program& program, FailureCode code, const std::string& name) {
    Platform& platform = program.platform;
    program.failureMessage = FailureMessage(code);
    if (!HasOwnFailureMessage(code)) {
        WriteAt(program, kFooterRow, 1, program.failureMessage);
        platform.DisableTimer();
        platform.Pause(3);
        platform.EnableTimer();
    }
    ClearMessageLine(program);
    WriteAt(program, kFooterRow, 1, program.failureMessage + name);
    WriteAt(program, kFooterRow, 62, "Continue: <Space>");
}

void WaitForContinue(Program& program) {
    while (program.platform.WaitKey() != " ") {
    }
    ClearMessageLine(program);
}

}  // namespace tav
