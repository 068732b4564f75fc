#include "app/Startup.h"

#include <chrono>
#include <string>
#include <vector>

#include "app/FailureHandler.h"
#include "app/MainMenu.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"
#include "platform/Failure.h"

namespace tav {

namespace {

// The banner rows, columns 21 to 62: '#' full block, '[' left half, ']'
// right half. T from column 22 (its foot from 21), A from 38, V from 54.
// clang-format off
constexpr const char* kBanner[5] = {
    " ###############     ]#####[     ##     ##",
    " [     ###     ]   ]##     ##[   ##     ##",
    "       ###        ##         ##  ]##   ##[",
    "       ###       ###############  ]## ##[ ",
    "]#############[  ##           ##   ]###[  ",
};
// clang-format on

std::string BannerRow(const char* pattern) {
    std::string row(20, ' ');
    for (const char* p = pattern; *p != '\0'; ++p) {
        switch (*p) {
            case '#':
                row += '\xdb';
                break;
            case '[':
                row += '\xdd';
                break;
            case ']':
                row += '\xde';
                break;
            default:
                row += ' ';
                break;
        }
    }
    row.resize(62, ' ');
    return row;
}

struct TitleRow {
    int row;
    std::string text;  // from column 1, its leading blanks written too
};

// The title screen row by row: a blank cover, the banner, the name in a
// double box of 49 columns from column 16, and the prompt.
std::vector<TitleRow> TitleRows() {
    const std::string indent(15, ' ');
    const std::string rule(49, '\xcd');
    std::vector<TitleRow> rows = {{5, std::string(63, ' ')}};
    int row = 6;
    for (const char* pattern : kBanner) rows.push_back({row++, BannerRow(pattern)});
    rows.push_back({11, std::string(66, ' ')});
    rows.push_back({13, indent + "\xc9" + rule + "\xbb"});
    rows.push_back({14, indent + "\xba   Satelliteprogram for IBM-AT and Compatibles   \xba"});
    for (row = 15; row <= 18; ++row) {
        rows.push_back({row, indent + "\xba" + std::string(49, ' ') + "\xba"});
    }
    rows.push_back({19, indent + "\xc8" + rule + "\xbc"});
    rows.push_back({22, std::string(32, ' ') + "Continue: <SPACE> "});
    return rows;
}

}  // namespace

void ApplyTimeModeFromMenu(Program& program) {
    const Settings& s = program.settings;
    if (s.timeMode == TimeMode::Local) {
        program.listingOffsetHours = s.utcOffsetHours;
        program.clockOffsetHours = 0;
        program.pcClockOffsetHours = s.utcOffsetHours;
    } else if (s.timeMode == TimeMode::Utc) {
        program.listingOffsetHours = 0;
        program.clockOffsetHours = s.utcOffsetHours;
        program.pcClockOffsetHours = s.utcOffsetHours;
    }
}

void Startup(Program& program) {
    VirtualScreen& screen = program.Screen();
    screen.Clear();
    program.escapeKey = "\x1b";
    program.outputDevice = OutputDevice::Screen;
    program.ruleChar = "\xc4";
    program.currentFile = kSettingsFile;
    // A save killed half-way leaves its temporary file; no later save would
    // ever reuse or remove it.
    program.Files().RemoveLeftoverReplacements(kSettingsFile, std::chrono::hours(1));
    LoadSettings(program);
    const Settings& s = program.settings;
    program.screenAttribute =
        static_cast<std::int16_t>(s.backgroundColour * 16 + s.foregroundColour);
    // A colour the console refuses fails here, still under the settings file's name.
    screen.SetColours(s.foregroundColour, s.backgroundColour);
    program.settingsRead = true;
    ApplyTimeModeAtStartup(program);
    RunTitleScreen(program);
}

void RunTitleScreen(Program& program) {
    program.Screen().Clear();
    static const std::vector<TitleRow> rows = TitleRows();
    for (const TitleRow& row : rows) WriteAt(program, row.row, 1, row.text);
    while (program.platform.WaitKey() != " ") program.platform.Beep();
    EnterMainMenu();
}

int RunTav(Program& program) { return RunTavFrom(program, Entry::Startup); }

int RunTavFrom(Program& program, Entry first) {
    Entry next = first;
    for (;;) {
        try {
            switch (next) {
                case Entry::Startup:
                    Startup(program);
                case Entry::TitleScreen:
                    RunTitleScreen(program);
                case Entry::MainMenu:
                    RunEnterMainMenu(program);
                case Entry::RedrawMainMenu:
                    RunRedrawMainMenu(program);
            }
        } catch (const ReEnter& reEnter) {
            next = reEnter.entry;
        } catch (const Failure& failure) {
            // The handler ends in EnterMainMenu or ProgramEnd, both thrown
            // from here and caught by this same loop on its next turn.
            try {
                HandleFailure(program, failure.code);
            } catch (const ReEnter& reEnter) {
                next = reEnter.entry;
            } catch (const Failure&) {
                // A failure inside the handler itself (the console gone): the
                // program cannot report it, so it ends.
                program.farewell.clear();
                return 1;
            } catch (const ProgramEnd& end) {
                program.farewell = end.farewell;
                return end.exitCode;
            }
        } catch (const ProgramEnd& end) {
            program.farewell = end.farewell;
            return end.exitCode;
        }
    }
}

}  // namespace tav
