#pragma once
// The one program-wide state of TAV. Every operation reads and writes it
// directly; it lives for the whole run and nothing in it is resized.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Settings.h"
#include "core/StatusClock.h"
#include "core/ElementSet.h"
#include "orbit/Calendar.h"
#include "orbit/PassSearch.h"
#include "orbit/Qth.h"
#include "platform/Platform.h"

namespace tav {

struct Program {
    explicit Program(Platform& platform) : platform(platform) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform& platform;
    VirtualScreen& Screen() { return platform.Screen(); }
    Channels& Files() { return platform.Files(); }

    // --- shell (start-up, main menu, failure handler) ---------------------
    Settings settings;
    std::string currentFile = kSettingsFile;
    std::int16_t outputDevice = 1;
    std::int16_t listingOffsetHours = 0;
    std::int16_t clockOffsetHours = 0;
    std::int16_t screenAttribute = 0;
    Qth activeQth;
    Qth confirmedQth;
    std::int16_t qthConfirmed = 0;
    std::string menuChoice;
    std::string footerText;
    std::string escapeKey = "\x1b";
    std::string ruleChar = "\xc4";
    std::string failureMessage;
    std::string farewell;  // the termination text left on the terminal

    // --- status clock and header texts ------------------------------------
    StatusClock clock;
    std::string clockTimeText;  // hh:mm:ss
    std::string dateText;       // dd.mm.yyyy

    // --- element data -----------------------------------------------------
    SatelliteTable table;
    std::string elementFileName;
    std::array<std::string, kTableSlots> dirEntries{};
    std::int16_t dirCount = 0;
    std::string chooserKey;
    std::array<std::string, 10> amsatKeys{};

    // --- the listing run --------------------------------------------------
    ScanClock scan;
    PassSearchState passSearch;
    // tav-list's filters: a row of the slot is printed only when this is empty or says so.
    std::function<bool(int slot)> keepPassRow;
};

}  // namespace tav
