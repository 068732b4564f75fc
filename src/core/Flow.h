#pragma once
// The program's re-entry points never recurse: they throw a small value that
// the one loop at the top (RunTav) catches and runs. Below that loop nothing
// catches these (no catch (...)), so every jump reaches it.

#include <string>

namespace tav {

enum class Entry { Startup, TitleScreen, MainMenu, RedrawMainMenu };

struct ReEnter {
    Entry entry;
};

// The cancellation of a listing run from a dialog field; caught only by
// ListingRun, which ends the run in EnterMainMenu.
struct ListingCancelled {};

// The end of the program: "3" of the main menu (exit code 0) or the
// termination after a settings failure. farewell is left on the terminal's
// first row after the screen is restored.
struct ProgramEnd {
    int exitCode = 0;
    std::string farewell;
};

// Full entry of the main menu: channels 1 and 2 closed, clock re-armed, frame redrawn.
[[noreturn]] inline void EnterMainMenu() { throw ReEnter{Entry::MainMenu}; }
// Redraw inside the existing frame.
[[noreturn]] inline void RedrawMainMenu() { throw ReEnter{Entry::RedrawMainMenu}; }
// The title screen; its space bar leads to EnterMainMenu.
[[noreturn]] inline void ShowTitleScreen() { throw ReEnter{Entry::TitleScreen}; }

}  // namespace tav
