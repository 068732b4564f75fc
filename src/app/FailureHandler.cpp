#include "app/FailureHandler.h"

#include <string>

#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"

namespace tav {

void ClearMessageLine(Program& program) {
    for (int i = 0; i < 2; ++i) WriteAt(program, kFooterRow, 2, std::string(76, ' '));
}

void HandleFailure(Program& program, FailureCode code) {
    Platform& platform = program.platform;
    platform.HoldTimer();
    // The element chooser narrows the text window; the message needs row 24
    // and the clear before the main menu needs the whole screen.
    program.Screen().ResetTextWindow();
    program.failureMessage = FailureMessage(code);
    if (!HasOwnFailureMessage(code)) {
        WriteAt(program, kFooterRow, 1, program.failureMessage);
        platform.DisableTimer();
        platform.Pause(3);
        platform.EnableTimer();
        ClearMessageLine(program);
    }
    ShowFailure(program);
}

void ShowFailure(Program& program) {
    ClearMessageLine(program);
    WriteAt(program, kFooterRow, 1, program.failureMessage + program.currentFile);
    WriteAt(program, kFooterRow, 62, "Continue: <Space>");
    if (program.currentFile == kSettingsFile) {
        program.Screen().Clear();
        program.farewell =
            " Program requires file " + program.currentFile + "  -  Program terminated  ";
        WriteAt(program, 1, 1, program.farewell);
        throw ProgramEnd{1, program.farewell};
    }
    while (program.platform.WaitKey() != " ") {
    }
    ClearMessageLine(program);
    program.Screen().Clear();
    EnterMainMenu();
}

}  // namespace tav
