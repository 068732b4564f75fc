#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainMenu.h"
#include "app/Startup.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/StatusClock.h"
#include "listing/ListingRun.h"
#include "orbit/Calendar.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/Fixture.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

const std::string kEnter = Keys::Enter;
// A single byte, so that FramedRow can set it by index and a row stays 80 bytes for 80 columns.
const std::string kBar = "\xb3";

// Like the demo's, but the mask lists the element file alone: it is entry 1.
const std::string kSettingsText = SettingsTextWith(&SettingsLines::fileMask, "*.TXT");

// A whole row: blanks with the given texts at their columns.
std::string RowOf(std::initializer_list<std::pair<int, std::string>> pieces) {
    // Columns count from 1, so {50, "1"} lands at index 49. Later pieces overwrite earlier ones
    // where they overlap.
    std::string row(80, ' ');
    for (const auto& [col, text] : pieces) {
        row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    }
    // A text that runs past column 80 lengthens the string; the cut brings it back to the screen's
    // width.
    return row.substr(0, 80);
}

// A row inside the working frame.
std::string FramedRow(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string row = RowOf(pieces);
    // The bars go in last and replace whatever the pieces put in columns 1 and 80.
    row[0] = row[79] = kBar[0];
    return row;
}

// Each element is one key press, so typed text has to be split into single characters first.
void PushAll(FakePlatform& platform, const std::vector<std::string>& keys) {
    for (const auto& key : keys) platform.PushKey(key);
}

class ListingDialog : public ::testing::Test {
protected:
    ListingDialog() : program(std::make_unique<Program>(platform)) {
        dir.WriteFile("NASA50.TXT", TestDataFile("real_tle_50.txt"));
        Settings& s = program->settings;
        s.qth = Qth{8.9f, 51.9f};
        s.fileMask = "*.TXT";
        // With an hour between local time and UTC, a mix-up of the two shows in the expected
        // times.
        s.utcOffsetHours = 1;
        s.timeMode = TimeMode::Utc;
    }

    // The state the main menu leaves: offsets derived, the screen channel
    // open, the clock running.
    void StartClock() {
        // Some tests call this once per round, so channel 1 may still be open from the round
        // before.
        program->Files().Close(1);
        program->Files().OpenOutput(1, "SCRN:");
        ApplyTimeModeAtStartup(*program);
        program->activeQth = program->settings.qth;
        ResetClock(*program);
    }

    std::string Row(int row) { return program->Screen().RowText(row); }

    // Runs the whole listing run; returns where it ended.
    std::optional<Entry> RunListing() {
        // The run is expected to leave by throwing ReEnter. A Failure or an exhausted script is
        // reported here; a plain return gives only the nullopt, which fails the caller's
        // comparison with an Entry.
        try {
            ListingRun(*program);
        } catch (const ReEnter& reEnter) {
            return reEnter.entry;
        } catch (const Failure& failure) {
            ADD_FAILURE() << "failure " << failure.code << " on " << program->currentFile;
        } catch (const FakePlatform::ScriptExhausted&) {
            ADD_FAILURE() << "the keys ran out";
        }
        return std::nullopt;
    }

    // The order of these members matters: the Program is built on the platform, so it is declared
    // after it and destroyed before it.
    TempDir dir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

TEST_F(ListingDialog, DestinationScreenTexts) {
    StartClock();
    platform.PushKey(kEnter);
    ChooseOutputDevice(*program);
    // This row has double bars at its ends: the middle 78 columns of the blank-padded row are kept
    // and the two outer ones replaced.
    EXPECT_EQ(Row(3), "\xba" + RowOf({{27, "     CREATE LISTS         "}}).substr(1, 78) + "\xba");
    EXPECT_EQ(Row(13), FramedRow({{17, "Output to:   Screen............  1"}}));
    EXPECT_EQ(Row(14), FramedRow({{30, "Printer...........  2"}}));
    EXPECT_EQ(Row(15), FramedRow({{30, "File..............  3"}}));
    EXPECT_EQ(Row(17), FramedRow({{30, "      Your choice: "}, {50, "1"}}));
    EXPECT_EQ(Row(24), RowOf({{3, "Cancel : q(uit)       "}}));
    EXPECT_FALSE(program->Screen().CursorVisible());
}

TEST_F(ListingDialog, DestinationChoice) {
    // Device 2 stands for the printer and for a file alike; currentFile tells them apart, LPT1
    // against the typed name.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int outputDevice;
        std::string currentFile;
        bool channelOpen;
        int beeps;
    };
    // clang-format off
    const Case cases[] = {
        {"Enter keeps the screen", {kEnter}, 1, "LPT1", false, 0},
        {"printer", {"2", kEnter}, 2, "LPT1", true, 0},
        {"out of range asks again", {"4", kEnter, "1", kEnter}, 1, "LPT1", false, 1},
        {"file", {"3", kEnter, "O", "U", "T", ".", "L", "S", "T", kEnter}, 2, "OUT.LST", true, 0},
    };
    // clang-format on
    StartClock();
    // The cases share one Program, so channel 2 is closed after each; otherwise the next case's
    // channelOpen could reflect the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Old content is put back each round, so that the file case can show it is emptied.
        dir.WriteFile("OUT.LST", "the listing of an earlier run");
        platform.beeps = 0;
        PushAll(platform, c.keys);
        ChooseOutputDevice(*program);
        EXPECT_EQ(static_cast<int>(program->outputDevice), c.outputDevice);
        EXPECT_EQ(program->currentFile, c.currentFile);
        EXPECT_EQ(program->Files().IsOpen(2), c.channelOpen);
        EXPECT_EQ(platform.beeps, c.beeps);
        program->Files().Close(2);
        if (c.currentFile == "OUT.LST") {
            // Choosing the file already truncates it, before any listing is made. It is read after
            // the Close, so buffered bytes would show too.
            EXPECT_EQ(dir.ReadFile("OUT.LST"), "");
        }
    }
}

TEST_F(ListingDialog, FileNameEntry) {
    // The limit is the 12 characters of an 8.3 name: ABCDEFGH.LSTX has 8 + 1 + 4 = 13, so it beeps
    // once and the next name is taken.
    struct Case {
        const char* name;
        std::string typed;  // Enter ends each entry; \b is Backspace
        std::string currentFile;
        int beeps;
    };
    // clang-format off
    const Case cases[] = {
        {"thirteen characters ask again", "ABCDEFGH.LSTX\rOUT.LST\r", "OUT.LST", 1},
        {"Backspace deletes the last one", "OUT.LSX\bT\r", "OUT.LST", 0},
        {"commas and quotes kept", "\"A,B.L\r", "\"A,B.L", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program->Screen().ClearAll();
        platform.beeps = 0;
        platform.Type(c.typed);
        AskOutputFileName(*program);
        EXPECT_EQ(program->currentFile, c.currentFile);
        EXPECT_EQ(static_cast<int>(program->outputDevice), 2);
        EXPECT_EQ(platform.beeps, c.beeps);
        // The whole row is compared, so in the first case nothing of the refused, longer name may
        // remain behind OUT.LST.
        EXPECT_EQ(Row(20), RowOf({{30, "Filename (DOS-format): " + c.currentFile}}));
        EXPECT_EQ(Row(24), RowOf({{3, "q(uit): Cancel      "}}));
        EXPECT_FALSE(program->Screen().CursorVisible());
    }
}

TEST_F(ListingDialog, EmptyFileNameCancelsToTheMainMenu) {
    platform.PushKey(kEnter);
    // Cancelling leaves by an exception, so coming back normally is the error here.
    try {
        AskOutputFileName(*program);
        FAIL() << "returned";
    } catch (const ReEnter& reEnter) {
        EXPECT_EQ(reEnter.entry, Entry::MainMenu);
    }
    // The device is the screen again, so a cancelled file choice does not carry over into the next
    // listing.
    EXPECT_EQ(static_cast<int>(program->outputDevice), 1);
    EXPECT_EQ(Row(24), RowOf({}));
}

TEST_F(ListingDialog, StartScreenAndDefaultsInListingTime) {
    StartClock();
    // One hour on, the local date is already 1 October, 00:10:30. The expected 30 September 23:10
    // therefore proves that the defaults follow the listing's UTC; the seconds start at 00, not at
    // the clock's 30.
    platform.SetClock(2018, 9, 30, 23, 10, 30);  // UTC; the PC clock is an hour ahead
    // StartClock ran before the time was changed, so the program's clock has to be set again.
    ResetClock(*program);
    program->Screen().ClearAll();
    // One Enter for each field: day, month, year, hour, minute, second.
    PushAll(platform, std::vector<std::string>(6, kEnter));
    const StartChoice start = AskStartTime(*program);
    EXPECT_EQ(start.day, 30);
    EXPECT_EQ(start.month, 9);
    EXPECT_EQ(start.year, 2018);
    EXPECT_EQ(start.timeText, "23:10:00");
    EXPECT_EQ(Row(9), RowOf({{24, "Start (UTC)"}}));
    EXPECT_EQ(Row(10), RowOf({}));
    EXPECT_EQ(Row(11), RowOf({{30, "Day................ 30"}}));
    EXPECT_EQ(Row(12), RowOf({{30, "Month.............. 09"}}));
    EXPECT_EQ(Row(13), RowOf({{30, "Year (4 digit)..... 2018"}}));
    EXPECT_EQ(Row(14), RowOf({}));
    EXPECT_EQ(Row(15), RowOf({{30, "Hour............... 23"}}));
    EXPECT_EQ(Row(16), RowOf({{30, "Minute............. 10"}}));
    EXPECT_EQ(Row(17), RowOf({{30, "Second............. 00"}}));
    EXPECT_FALSE(program->Screen().CursorVisible());
}

TEST_F(ListingDialog, LocalTimeStartKeepsThePcClock) {
    // The mode has to be set before StartClock, which applies it to the time offsets.
    program->settings.timeMode = TimeMode::Local;
    StartClock();
    platform.SetClock(2018, 9, 30, 23, 10, 30);
    // The same instant as in the UTC test, now read as local time: 23:10 plus one hour is 00:10 on
    // 1 October.
    ResetClock(*program);
    PushAll(platform, std::vector<std::string>(6, kEnter));
    const StartChoice start = AskStartTime(*program);
    EXPECT_EQ(Row(9), RowOf({{24, "Start (Local time)"}}));
    EXPECT_EQ(start.day, 1);
    EXPECT_EQ(start.month, 10);
    EXPECT_EQ(start.timeText, "00:10:00");
}

TEST_F(ListingDialog, TypedStart) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int day, month, year;
        std::string timeText;
    };
    // clang-format off
    const Case cases[] = {
        {"typed digits and zeros",
         {"2", "0", kEnter, "1", kEnter, "2", "0", "1", "7", kEnter, "0", "7", kEnter, "0", kEnter,
          kEnter},
         20, 1, 2017, "07:00:00"},
        {"31 February and a zero after a reset",
         {"3", "1", kEnter, "2", kEnter, kEnter, "9", "9", kEnter, kEnter, kEnter, "5", kEnter,
          "3", "0", kEnter},
         31, 2, 2018, "00:05:30"},
    };
    // clang-format on
    StartClock();  // the fake clock: 20 January 2018 12:00 local, 11:00 UTC
    for (const auto& c : cases) {
        // The second case takes the year with Enter and gets 2018, although the first typed 2017:
        // the defaults come from the clock, not from the last answer.
        SCOPED_TRACE(c.name);
        PushAll(platform, c.keys);
        const StartChoice start = AskStartTime(*program);
        // The 31 of the second case comes back with month 2, so the day is not checked against the
        // month.
        EXPECT_EQ(start.day, c.day);
        EXPECT_EQ(start.month, c.month);
        EXPECT_EQ(start.year, c.year);
        // After the refused 99 the hour ends as 00, not as the 11 of the UTC clock.
        EXPECT_EQ(start.timeText, c.timeText);
    }
}

TEST_F(ListingDialog, Duration) {
    // A typed 0 ends its field without Enter and skips the range check. So 4, 0 gives 40 days
    // while 35 with Enter beeps, and 2, Enter, 3, 0 gives 2 + 30/24 = 3.25 days while 25 hours
    // with Enter beeps.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        double days;
        int beeps;
    };
    // clang-format off
    const Case cases[] = {
        {"defaults", {kEnter, kEnter}, 1.0, 0},
        {"zero days, Enter for the hours", {"0", kEnter}, 0.0, 0},
        {"4 then 0 gives 40 days", {"4", "0", kEnter}, 40.0, 0},
        {"3 then 0 gives 30 hours", {"2", kEnter, "3", "0"}, 3.25, 0},
        {"hours after the default day", {kEnter, "3", "0"}, 2.25, 0},
        {"days out of range", {"3", "5", kEnter, "7", kEnter, kEnter}, 7.0, 1},
        {"hours out of range", {kEnter, "2", "5", kEnter, "6", kEnter}, 1.25, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program->Screen().ClearAll();
        platform.beeps = 0;
        PushAll(platform, c.keys);
        // The hours used here make whole quarters of a day, which a double holds exactly, so no
        // tolerance is needed.
        EXPECT_EQ(AskDuration(*program), c.days);
        EXPECT_EQ(platform.beeps, c.beeps);
        // Only the first case passes this test; its rows show the defaults of 1 day and 0 hours.
        if (c.keys.size() == 2 && c.keys[0] == kEnter) {
            EXPECT_EQ(Row(13), RowOf({{17, "How long?:   Days..............."}, {50, "1"}}));
            EXPECT_EQ(Row(14), RowOf({{30, "Hours.............."}, {50, "0"}}));
        }
    }
}

// The dialog's ways out before any listing: all end in the main menu.
TEST_F(ListingDialog, CancelledRunsEndInTheMainMenu) {
    // In the longest script, 1 and Enter pick the file, 2 and Enter the printer, six Enters take
    // the start and one the days, so q meets the hours field. The printer stays the chosen device
    // there; an empty file name puts it back to the screen.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        Entry entry;
        int outputDevice;
    };
    // clang-format off
    const Case cases[] = {
        {"ESC in the file choice", {Keys::Escape}, Entry::RedrawMainMenu, 1},
        {"Q in the device field", {"1", kEnter, "Q"}, Entry::MainMenu, 1},
        {"q in the month field", {"1", kEnter, kEnter, kEnter, "1", "q"}, Entry::MainMenu, 1},
        {"q in the hours of the duration",
         {"1", kEnter, "2", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "q"},
         Entry::MainMenu, 2},
        {"empty file name", {"1", kEnter, "3", kEnter, kEnter}, Entry::MainMenu, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartClock();
        PushAll(platform, c.keys);
        EXPECT_EQ(RunListing(), c.entry);
        // No key may be left: the cancel has to happen at the last key, not at an earlier
        // question.
        EXPECT_EQ(platform.KeysLeft(), 0u);
        EXPECT_EQ(static_cast<int>(program->outputDevice), c.outputDevice);
        program->Files().Close(2);
    }
}

TEST_F(ListingDialog, ScreenListingFromNowUntilQuit) {
    StartClock();  // 12:00 local is 11:00 UTC
    PushAll(platform, {"1", kEnter});
    // One Enter for the device and six for the start. A screen listing asks for no duration, so
    // the next key wanted is the scan's own.
    PushAll(platform, std::vector<std::string>(7, kEnter));
    // The keys run out at the first poll of the scan, with its page on the screen.
    EXPECT_THROW(ListingRun(*program), FakePlatform::ScriptExhausted);
    const long today = static_cast<long>(DayNumberFromDate(20, 1, 2018));
    EXPECT_EQ(platform.Screen().Text(2, 20, 10), "T#:" + BasicNumber(today));
    // The exception left the run halfway, so the test closes the listing channel itself before
    // starting over.
    program->Files().Close(2);

    StartClock();
    PushAll(platform, {"1", kEnter});
    PushAll(platform, std::vector<std::string>(7, kEnter));
    platform.PushKey("q");
    EXPECT_EQ(RunListing(), Entry::MainMenu);
    // Quitting has to stop the timer as well, or its ticks would go on in the main menu.
    EXPECT_EQ(platform.Timer(), TimerState::Disabled);
    EXPECT_FALSE(program->Files().IsOpen(2));
}

// A full screen waits for the space bar; other keys beep there, and q ends the run.
TEST_F(ListingDialog, ScreenListingPausesAtAFullPage) {
    StartClock();
    PushAll(platform, {"1", kEnter});
    PushAll(platform, std::vector<std::string>(7, kEnter));
    // The scan's polls use up keys too, so there are far more than it needs to fill a page. The
    // rest are refused at the pause before q is reached; how many is left open, hence only a check
    // for more than no beeps.
    PushAll(platform, std::vector<std::string>(600, "x"));
    platform.PushKey("q");
    EXPECT_EQ(RunListing(), Entry::MainMenu);
    EXPECT_GT(platform.beeps, 0);
    // The full page stays: q at the pause leaves it standing.
    EXPECT_EQ(Row(22).substr(0, 11), " 20-01-2018");
}

// The keys of a printer or file listing of 20 January 2018 from 00:00 UTC for two hours.
std::vector<std::string> ListingKeys(const std::string& destination) {
    // The space leaves the title, the first 1 picks the main menu entry, and 1 with Enter the
    // element file.
    std::vector<std::string> keys{" ", "1", "1", kEnter};
    for (const auto& key : destination) keys.emplace_back(1, key);
    // These answer 20, 1, 2018 and hour 0, then Enter for minute and second. The last 0 ends the
    // days field by itself, so 2 and Enter are the hours: 0 days and 2 hours.
    for (const std::string key : {"2", "0", "\r", "1", "\r", "2", "0", "1", "8", "\r", "0", "\r",
                                  "\r", "\r", "0", "2", "\r"}) {
        keys.push_back(key);
    }
    return keys;
}

// Runs TAV on the fake platform until its keys are over.
struct TavRun {
    explicit TavRun(bool spooler) {
        // Set before the Program is built on this platform.
        platform.useSpooler = spooler;
        program = std::make_unique<Program>(platform);
    }
    void Run(const std::vector<std::string>& keys) {
        PushAll(platform, keys);
        // RunTav is not expected to return: the script running dry is what ends it, with the
        // screen and files left for the test to inspect.
        EXPECT_THROW(RunTav(*program), FakePlatform::ScriptExhausted);
    }
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

class ListingToPaper : public ::testing::Test {
protected:
    ListingToPaper() {
        dir.WriteFile("ZEVIRI.SQF", kSettingsText);
        dir.WriteFile("NASA50.TXT", TestDataFile("real_tle_50.txt"));
        // PATH is pointed at this empty folder alone, so a real lp on the machine is not found and
        // cannot print.
        std::filesystem::create_directory(dir.path() / "bin");
        const char* path = std::getenv("PATH");
        // Copied because the setenv below may invalidate the pointer that getenv gave.
        oldPath = path ? path : "";
        setenv("PATH", (dir.path() / "bin").c_str(), 1);
    }
    ~ListingToPaper() override { setenv("PATH", oldPath.c_str(), 1); }

    // A stand-in spooler that keeps what it is sent.
    void InstallSpooler() {
        const auto lp = dir.path() / "bin" / "lp";
        // The script names /bin/cat in full because PATH holds only the test's folder. The stream
        // is a temporary, so the script is written and closed by the end of the statement, before
        // it can be run.
        std::ofstream(lp) << "#!/bin/sh\nexec /bin/cat > '" << (dir.path() / "printed").string()
                          << "'\n";
        std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    }

    TempDir dir;
    std::string oldPath;
};

// The file is written and the run ends in the title screen; the listing is
// whole on the disk there already, and the main menu after it closes the
// file without adding a byte.
TEST_F(ListingToPaper, FileListingEndsInTheTitleScreen) {
    // The old content is long and made of a byte that the listing must not contain, so any part
    // not truncated is found below.
    dir.WriteFile("OUT.LST", std::string(100000, '\x01'));
    TavRun run(false);
    std::vector<std::string> keys = ListingKeys("3\rOUT.LST\r");
    // Ticks keep the run going without answering the title screen, which would need a space.
    keys.insert(keys.end(), 100, FakePlatform::kTick);
    run.Run(keys);
    const VirtualScreen& screen = run.program->Screen();
    bool title = false;
    for (int row = 1; row <= 25; ++row) {
        title = title || screen.RowText(row) == RowOf({{33, "Continue: <SPACE> "}});
    }
    EXPECT_TRUE(title);
    EXPECT_EQ(run.platform.beeps, 0);
    EXPECT_TRUE(run.program->Files().IsOpen(2));
    const std::string atTitle = dir.ReadFile("OUT.LST");

    // No keys are left, so the menu draws, closes the channel and then runs out at its first wait.
    EXPECT_THROW(RunEnterMainMenu(*run.program), FakePlatform::ScriptExhausted);
    EXPECT_FALSE(run.program->Files().IsOpen(2));
    const std::string listing = dir.ReadFile("OUT.LST");
    EXPECT_EQ(atTitle, listing);
    EXPECT_NE(listing.find(" 20-01-2018   "), std::string::npos);
    EXPECT_EQ(listing.find('\x01'), std::string::npos);
    // The file ends with its last line's CR LF; no end-of-file byte follows.
    EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
}

TEST_F(ListingToPaper, PrinterGetsTheBytesOfAFileListing) {
    InstallSpooler();
    std::string listings[2];
    for (int i = 0; i < 2; ++i) {
        const bool printer = i == 1;
        TavRun run(printer);
        std::vector<std::string> keys = ListingKeys(printer ? "2\r" : "3\rOUT.LST\r");
        keys.insert(keys.end(), 100, FakePlatform::kTick);
        // The space moves on from the title to the main menu, which closes channel 2 before the
        // output is read.
        keys.push_back(" ");
        run.Run(keys);
        EXPECT_FALSE(run.program->Files().IsOpen(2));
        listings[i] = ReadAll(dir.path() / (printer ? "printed" : "OUT.LST"));
    }
    // Two empty listings would also be equal, so this has to be checked first.
    EXPECT_FALSE(listings[0].empty());
    EXPECT_EQ(listings[1], listings[0]);
}

// No spooler on PATH: the printer fails as it is chosen, before the start is asked.
TEST_F(ListingToPaper, NoSpoolerIsDeviceNotReady) {
    TavRun run(true);
    // The script stops at the printer choice; a program that went on to the start questions would
    // leave another screen than the one checked below.
    run.Run({" ", "1", "1", kEnter, "2", kEnter});
    const VirtualScreen& screen = run.program->Screen();
    EXPECT_EQ(screen.RowText(24),
              RowOf({{1, "  Device not ready:   LPT1"}, {62, "Continue: <Space>"}}));
    EXPECT_EQ(screen.RowText(13), FramedRow({{17, "Output to:   Screen............  1"}}));
    EXPECT_EQ(run.program->currentFile, "LPT1");
}

// A listing file that is one of the files TAV reads (in any spelling of its
// name, or through a link) is refused as it is chosen and stays whole; the
// handler then waits for the space bar, under the settings' name too.
TEST_F(ListingToPaper, AListingNeverOverwritesTheElementFileOrTheSettings) {
    // The link's target is relative and is looked up in the link's own folder.
    std::filesystem::create_symlink("NASA50.TXT", dir.path() / "LINKED.TXT");
    // A hard link has no target to follow, so only comparing the files themselves, not their
    // names, can tell that this is the settings file.
    std::filesystem::create_hard_link(dir.path() / "ZEVIRI.SQF", dir.path() / "SAME.SQF");
    const std::string elements = dir.ReadFile("NASA50.TXT");
    for (const std::string name :
         {"NASA50.TXT", "nasa50.txt", "LINKED.TXT", "ZEVIRI.SQF", "SAME.SQF"}) {
        TavRun run(false);
        std::vector<std::string> keys{" ", "1", "1", kEnter, "3", kEnter};
        for (char key : name) keys.emplace_back(1, key);
        keys.push_back(kEnter);
        run.Run(keys);
        EXPECT_EQ(run.program->Screen().RowText(24),
                  RowOf({{1, "  No access,     " + name}, {62, "Continue: <Space>"}}))
            << name;
        EXPECT_FALSE(run.program->Files().IsOpen(2)) << name;
        // Both files are compared after every name, since opening for output would already have
        // emptied the one it reached.
        EXPECT_EQ(dir.ReadFile("NASA50.TXT"), elements) << name;
        EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kSettingsText) << name;
    }
}

}  // namespace
}  // namespace tav
