#pragma once
// The one program-wide state of TAV. Every operation reads and writes it
// directly; it lives for the whole run and nothing in it is resized.

#include <array>
#include <cstdint>
#include <string>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "core/Settings.h"
#include "core/StatusClock.h"
#include "platform/Platform.h"

namespace tav {

// Where a listing goes. Screen and PrinterOrFile are also the channels the
// rows go to; FileBeingNamed is the dialog's "3" until the name is given.
enum class OutputDevice : std::int16_t { Screen = 1, PrinterOrFile = 2, FileBeingNamed = 3 };

inline int ChannelOf(OutputDevice device) { return static_cast<int>(device); }

struct Program {
    explicit Program(Platform& platform) : platform(platform) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform& platform;
    VirtualScreen& Screen() { return platform.Screen(); }
    Channels& Files() { return platform.Files(); }

    // --- shell (start-up, main menu, failure handler) ---------------------
    Settings settings;
    // The file a failure names. State, not a parameter: the handler names the
    // file last set by any step before the one that failed (LPT1 from the
    // output choice, the element file after it was read), and while it is
    // ZEVIRI.SQF a failure ends the program instead of returning to the menu.
    std::string currentFile = kSettingsFile;
    // Set once the start has read the settings and taken their colours; from
    // then on a failure under the settings' name (a listing file typed as
    // ZEVIRI.SQF) is reported like any other instead of ending the program.
    bool settingsRead = false;
    OutputDevice outputDevice = OutputDevice::Screen;
    std::int16_t listingOffsetHours = 0;
    std::int16_t clockOffsetHours = 0;
    // How far the emulated PC clock runs ahead of the true UTC: the settings'
    // offset as the time mode last took it, so that the clock shows UTC in
    // "U" and UTC plus the offset in "L" whatever the machine's zone.
    std::int16_t pcClockOffsetHours = 0;
    std::int16_t screenAttribute = 0;
    Qth activeQth;
    Qth confirmedQth;
    std::int16_t qthConfirmed = 0;
    std::string footerText;
    std::string escapeKey = "\x1b";
    std::string ruleChar = "\xc4";
    std::string failureMessage;
    std::string farewell;  // the termination text left on the terminal

    // --- status clock ----------------------------------------------------
    StatusClock clock;

    // --- element data -----------------------------------------------------
    SatelliteTable table;
    std::string elementFileName;
    std::array<std::string, kTableSlots> dirEntries{};
    std::int16_t dirCount = 0;
};

}  // namespace tav
