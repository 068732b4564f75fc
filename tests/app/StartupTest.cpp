/*
 * Checks how the program starts: it takes colours and time offsets from ZEVIRI.SQF, draws the
 * title screen, and gives up with exit code 1 when that file cannot be used. Apart from the time
 * mode test, which calls its two functions directly, the tests set up the settings file, run the
 * scripted keys with RunUntilScriptEnds, and then inspect the program's state and the screen. They
 * expect true from that call after a good start and false after a refused one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Startup.h"
#include "core/Flow.h"
#include "support/AppFixture.h"

namespace tav {
namespace {

using StartupTest = AppTest<>;

// One mode text and offset with the results of both functions. No case uses an offset of 7, so a 7
// in the menu columns means the value was left alone.
struct TimeModeCase {
    const char* mode;
    int offset;
    int startupListing, startupClock;
    int menuListing, menuClock;  // from listing 7, clock 7 before
};

TEST_F(StartupTest, TimeModeGivesTheTwoOffsets) {
    // At startup anything but an exact "L" puts the offset on the clock: "l" with -4 gives listing
    // 0 and clock -4. The menu function acts on exact "U" and "L" and leaves both values alone for
    // the other texts here.
    const TimeModeCase cases[] = {
        {"U", 2, 0, 2, 0, 2},       {"L", 2, 2, 0, 2, 0},  {"u", 2, 0, 2, 7, 7},
        {"l", -4, 0, -4, 7, 7},     {"", -3, 0, -3, 7, 7}, {"L ", 1, 0, 1, 7, 7},
        {"L", -12, -12, 0, -12, 0},
    };
    for (const TimeModeCase& c : cases) {
        SetTimeModeText(program->settings, c.mode);
        program->settings.utcOffsetHours = static_cast<std::int16_t>(c.offset);
        program->listingOffsetHours = 7;
        program->clockOffsetHours = 7;
        ApplyTimeModeAtStartup(*program);
        EXPECT_EQ(program->listingOffsetHours, c.startupListing) << '"' << c.mode << '"';
        EXPECT_EQ(program->clockOffsetHours, c.startupClock) << '"' << c.mode << '"';
        // Seeded again, since the values left by the startup call would otherwise hide whether the
        // menu function wrote anything.
        program->listingOffsetHours = 7;
        program->clockOffsetHours = 7;
        ApplyTimeModeFromMenu(*program);
        EXPECT_EQ(program->listingOffsetHours, c.menuListing) << '"' << c.mode << '"';
        EXPECT_EQ(program->clockOffsetHours, c.menuClock) << '"' << c.mode << '"';
    }
}

TEST_F(StartupTest, SettingsGiveColoursAttributeAndOffsets) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    EXPECT_TRUE(RunUntilScriptEnds());
    // Background 1 times 16 plus foreground 7 is 23, the 0x17 checked in the last cell below.
    EXPECT_EQ(program->screenAttribute, 23);
    EXPECT_EQ(Screen().Foreground(), 7);
    EXPECT_EQ(Screen().Background(), 1);
    // The title screen is cleared in the settings' colours.
    EXPECT_EQ(Screen().Attr(25, 80), 0x17);
    EXPECT_EQ(program->clockOffsetHours, 1);
    EXPECT_EQ(program->listingOffsetHours, 0);
    EXPECT_EQ(program->currentFile, "ZEVIRI.SQF");
}

// A settings save killed hours ago left its temporary file: the next start
// takes it away, and the settings are read as ever.
TEST_F(StartupTest, AStaleLeftoverOfASettingsSaveGoesAtStart) {
    namespace fs = std::filesystem;
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    dir.WriteFile(".ZEVIRI.SQF.k3J9xQ", "half a save");
    // The file was written a moment ago, so its time is set back to pass for an old leftover. The
    // bare name relies on the fixture's directory being the working directory.
    fs::last_write_time(".ZEVIRI.SQF.k3J9xQ",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_TRUE(RunUntilScriptEnds());
    EXPECT_FALSE(fs::exists(".ZEVIRI.SQF.k3J9xQ"));
    EXPECT_EQ(program->clockOffsetHours, 1);
}

TEST_F(StartupTest, TitleScreenRows) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    EXPECT_TRUE(RunUntilScriptEnds());
    const std::string blank(80, ' ');
    for (int row : {1, 2, 3, 4, 5, 11, 12, 20, 21, 23, 24, 25}) EXPECT_EQ(Row(row), blank) << row;
    // The box's sides stand in columns 16 and 66, with 49 columns between them; the bytes are code
    // page 437 line characters.
    const std::string box = std::string(15, ' ') + "\xba" + std::string(49, ' ') + "\xba";
    EXPECT_EQ(Row(13), RowWith(std::string(15, ' ') + "\xc9" + std::string(49, '\xcd') + "\xbb"));
    EXPECT_EQ(Row(14), RowWith(std::string(15, ' ') +
                               "\xba   Satelliteprogram for IBM-AT and Compatibles   \xba"));
    for (int row = 15; row <= 18; ++row) EXPECT_EQ(Row(row), RowWith(box)) << row;
    EXPECT_EQ(Row(19), RowWith(std::string(15, ' ') + "\xc8" + std::string(49, '\xcd') + "\xbc"));
    EXPECT_EQ(Row(22), RowWith("Continue: <SPACE> ", 33));
    EXPECT_EQ(Screen().CursorRow(), 22);
    // The prompt starts in column 33 and is 18 characters long with its trailing space, so the
    // cursor rests at 33 + 18 = 51.
    EXPECT_EQ(Screen().CursorCol(), 51);

    // The banner: only block characters, three letters from columns 22, 38
    // and 54 (the first from 21 on its last row), nothing outside 21 to 62.
    for (int row = 6; row <= 10; ++row) {
        const std::string text = Row(row);
        for (int col = 1; col <= 80; ++col) {
            const char ch = text[static_cast<std::size_t>(col - 1)];
            const bool inside = col >= 21 && col <= 62;
            EXPECT_TRUE(ch == ' ' || (inside && (ch == '\xdb' || ch == '\xdd' || ch == '\xde')))
                << "row " << row << " col " << col;
        }
        // Index 20 is column 21, which must be filled on row 10 and blank on the four rows above.
        EXPECT_EQ(text[20] != ' ', row == 10) << row;
        for (int gap : {37, 53}) EXPECT_EQ(text[static_cast<std::size_t>(gap - 1)], ' ') << row;
    }
    auto letterStarts = [&](int col) {
        for (int row = 6; row <= 10; ++row) {
            if (Row(row)[static_cast<std::size_t>(col - 1)] != ' ') return true;
        }
        return false;
    };
    EXPECT_TRUE(letterStarts(22));
    EXPECT_TRUE(letterStarts(38));
    EXPECT_TRUE(letterStarts(54));
}

TEST_F(StartupTest, OnlyTheSpaceBarLeavesTheTitleScreen) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.PushKeys({Keys::Enter, "a", "Q", Keys::Escape, Keys::F1});
    EXPECT_TRUE(RunUntilScriptEnds());
    // One beep for each of the five refused keys. The count runs on, so 5 again after the space
    // bar means that key made no sound.
    EXPECT_EQ(platform.beeps, 5);
    EXPECT_EQ(Row(22), RowWith("Continue: <SPACE> ", 33));

    platform.PushKeys({" "});
    EXPECT_TRUE(RunUntilScriptEnds());
    EXPECT_EQ(platform.beeps, 5);
    EXPECT_NE(Row(3).find("MAIN MENUE"), std::string::npos);
}

struct BadStart {
    const char* name;
    std::optional<std::string> settingsFile;  // none: no file at all
};

class BadStartTest : public AppTest<>, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, EndsWithTheTerminationTextOnRowOne) {
    // Tests whether a text is present, not whether it is empty: "" still writes an empty file,
    // while nullopt writes none.
    if (GetParam().settingsFile) dir.WriteFile("ZEVIRI.SQF", *GetParam().settingsFile);
    EXPECT_FALSE(RunUntilScriptEnds());
    const std::string farewell = " Program requires file ZEVIRI.SQF  -  Program terminated  ";
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(program->farewell, farewell);
    EXPECT_EQ(Row(1), RowWith(farewell));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

// The numeric cases lie outside what their targets hold: 99999 is above the 16-bit limit of 32767,
// and 1E+39 above the single-precision limit of about 3.4E+38. The name becomes part of the test's
// name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Startup, BadStartTest,
    ::testing::Values(
        BadStart{"Missing", std::nullopt}, BadStart{"SevenLines", SettingsText({}, 7)},
        BadStart{"Empty", ""},
        BadStart{"ForegroundTheConsoleRefuses", SettingsTextWith(&SettingsLines::foreground, "40")},
        BadStart{"BackgroundTheConsoleRefuses", SettingsTextWith(&SettingsLines::background, "16")},
        BadStart{"OffsetBeyondSixteenBits", SettingsTextWith(&SettingsLines::offsetHours, "99999")},
        BadStart{"LatitudeBeyondSingleRange", SettingsTextWith(&SettingsLines::latitude, "1E+39")}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the name exists but cannot be read as a file, so finding the name is not enough for a
// start.
TEST_F(StartupTest, SettingsFileThatIsAFolderEndsTheProgram) {
    std::filesystem::create_directory(dir.path() / "ZEVIRI.SQF");
    EXPECT_FALSE(RunUntilScriptEnds());
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(Row(1).substr(0, 23), " Program requires file ");
}

}  // namespace
}  // namespace tav
