/*
 * Sets up and runs the main menu. RunEnterMainMenu rebuilds the whole screen, the output channel
 * and the clock, then goes on into RunRedrawMainMenu, which draws the choices and waits for keys.
 * Neither function returns: control leaves by an exception that RunTavFrom catches, so going back
 * to the menu unwinds the stack instead of nesting calls. Both work on the shared Program, whose
 * settings and confirmed location decide the active location.
 */
#include "app/MainMenu.h"

#include <string>

#include "app/Startup.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/StatusClock.h"
#include "listing/ListingRun.h"
#include "platform/AsciiText.h"
#include "tools/Location.h"
#include "tools/ToolsMenu.h"

namespace tav {

namespace {

// clang-format off
constexpr ScreenText kMainMenu[] = {
    {3,  28, "       MAIN MENUE", 25},
    {kFooterRow, 1, "", 60},
    {11, 30, "1... Create Lists", 21},
    {13, 30, "2... Tools", 20},
    {15, 30, "3... Exit", 21},
};
// clang-format on

}  // namespace

void RunEnterMainMenu(Program& program) {
    ClearHeaderRows(program);
    ClearFooterRow(program);
    Channels& files = program.Files();
    // A printer or listing file left open by an abandoned run is closed here.
    files.Close(1);
    // Channel 1 has to be free before it is opened on the screen in the next step.
    files.Close(2);
    files.OpenOutput(1, "SCRN:");
    program.platform.ArmTimer([&program] { ClockTick(program); });
    ResetClock(program);
    program.Screen().Locate(7, 1);
    DrawScreenFrames(program);
    RunRedrawMainMenu(program);
}

void RunRedrawMainMenu(Program& program) {
    VirtualScreen& screen = program.Screen();
    ClearWorkArea(program);
    DrawHeader(program);
    // The saved location is put back at each redraw, and a confirmed one then takes its place, so
    // a changed setting shows up here unless a confirmed location overrides it.
    program.activeQth = program.settings.qth;
    if (program.qthConfirmed == 1) program.activeQth = program.confirmedQth;
    WriteTexts(program, kMainMenu);
    screen.NewLine();  // the cursor rests below the last choice
    screen.SetCursorVisible(false);

    Platform& platform = program.platform;
    for (;;) {
        const std::string key = platform.WaitKey();
        // Extended keys are two bytes and match no choice.
        const char choice = key.size() == 1 ? AsciiUpper(key[0]) : '\0';
        switch (choice) {
            case '1':
                ClearWorkArea(program);
                ListingRun(program);
            case '2': {
                ClearWorkArea(program);
                const std::string tool = ToolsMenu(program);
                if (tool == "3") {
                    InputLocation(program);
                } else if (tool == "4" || tool == "5") {
                    // The offsets follow from the settings, so they are worked out again before
                    // the clock is reset.
                    ApplyTimeModeFromMenu(program);
                    ResetClock(program);
                }
                RedrawMainMenu();
            }
            case '3':
                platform.DisableTimer();
                screen.Clear();
                // The timer is off and the screen blank before this leaves; RunTavFrom turns it
                // into exit code 0 with an empty farewell.
                throw ProgramEnd{0, ""};
            default:
                platform.Beep();
                break;
        }
    }
}

}  // namespace tav
