#include "app/FailureHandler.h"

#include <string>

#include "core/FailureNotice.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"

namespace tav {

void HandleFailure(Program& program, FailureCode code) {
    program.platform.HoldTimer();
    // The element chooser narrows the text window; the message needs row 24
    // and the clear before the main menu needs the whole screen.
    program.Screen().ResetTextWindow();
    ShowFailureNotice(program, code, program.currentFile);
    if (program.currentFile == kSettingsFile && !program.settingsRead) {
        program.Screen().Clear();
        program.farewell =
            " Program requires file " + program.currentFile + "  -  Program terminated  ";
        WriteAt(program, 1, 1, program.farewell);
        throw ProgramEnd{1, program.farewell};
    }
    WaitForContinue(program);
    program.Screen().Clear();
    EnterMainMenu();
}

}  // namespace tav
