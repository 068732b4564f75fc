/*
 * Drives the main menu with scripted keys and checks the screen, the program's state and the
 * settings file. Each test first writes the demo settings, and its first run makes the full entry,
 * where a Space passes the start. A second run with Entry::RedrawMainMenu continues with the same
 * program and its state. RunUntilScriptEnds gives true when the keys run out while the program
 * still waits, and false when the program has ended.
 */
#include <gtest/gtest.h>

#include "app/MainMenu.h"
#include "support/AppFixture.h"

namespace tav {
namespace {

using MainMenuTest = AppTest<>;

// A row of the working frame: side lines and text from col.
std::string Framed(const std::string& text = "", int col = 2) {
    // Columns count from 1. With the default empty text the row is just the two side lines, as on
    // the menu rows between the choices.
    return ScreenRow({{1, "\xb3"}, {80, "\xb3"}, {col, text}});
}

// The same for the double-lined box of rows 1 to 5 at the top.
std::string Boxed(const std::string& text, int col) {
    return ScreenRow({{1, "\xba"}, {80, "\xba"}, {col, text}});
}

TEST_F(MainMenuTest, FullEntryDrawsEveryText) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.SetClock(2018, 1, 19, 23, 30, 15);
    platform.PushKeys({" "});
    EXPECT_TRUE(RunUntilScriptEnds());

    EXPECT_EQ(Row(1), "\xc9" + std::string(78, '\xcd') + "\xbb");
    // UTC mode with offset 1: the PC clock's half past midnight is shown as
    // the true UTC, 23:30 of the day before.
    EXPECT_EQ(Row(2), Boxed("TAV  V. 2.0/US", 3).replace(67, 12, " 19.01.2018 "));
    EXPECT_EQ(Row(3), Boxed("       MAIN MENUE        ", 28));
    EXPECT_EQ(Row(4), Boxed(" 23:30:15 U ", 68));
    EXPECT_EQ(Row(5), "\xc8" + std::string(78, '\xcd') + "\xbc");
    EXPECT_EQ(Row(6), "\xda" + std::string(78, '\xc4') + "\xbf");
    // Rows 11, 13 and 15 carry the choices. The others from 7 to 22 must be bare, so leftovers of
    // an earlier screen would be noticed.
    for (int row = 7; row <= 22; ++row) {
        const char* text = row == 11   ? "1... Create Lists    "
                           : row == 13 ? "2... Tools          "
                           : row == 15 ? "3... Exit            "
                                       : "";
        EXPECT_EQ(Row(row), Framed(text, 30)) << row;
    }
    EXPECT_EQ(Row(23), "\xc0" + std::string(78, '\xc4') + "\xd9");
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_FALSE(Screen().CursorVisible());
    EXPECT_EQ(Screen().Attr(4, 70), 0x17);

    EXPECT_TRUE(program->Files().IsOpen(1));
    EXPECT_EQ(platform.Timer(), TimerState::Enabled);
    // The location in use is taken over from the settings file during the full entry.
    EXPECT_FLOAT_EQ(program->activeQth.latitude, 51.9f);
}

TEST_F(MainMenuTest, OtherKeysBeepAndChangeNothing) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.PushKeys({" "});
    EXPECT_TRUE(RunUntilScriptEnds());
    // All 25 rows go into one string, so a single comparison covers the whole screen.
    std::string before;
    for (int row = 1; row <= 25; ++row) before += Row(row);

    platform.PushKeys({"a", "q", Keys::Enter, Keys::Escape, Keys::F1, Keys::Extended(49), "0"});
    // The second run redraws the menu of the same program, so both pictures must agree although
    // seven keys came in between, each answered by one beep.
    EXPECT_TRUE(RunUntilScriptEnds(Entry::RedrawMainMenu));
    EXPECT_EQ(platform.beeps, 7);
    std::string after;
    for (int row = 1; row <= 25; ++row) after += Row(row);
    EXPECT_EQ(after, before);
}

TEST_F(MainMenuTest, ClockTicksWhileTheMenuWaits) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.SetClock(2018, 1, 20, 12, 0, 58);
    // Three ticks from 12:00:58 give 12:00:59, 12:01:00 and 12:01:01, so the carry into the
    // minutes is covered too.
    platform.PushKeys({" ", FakePlatform::kTick, FakePlatform::kTick, FakePlatform::kTick});
    EXPECT_TRUE(RunUntilScriptEnds());
    // The true UTC, whatever the offset of 1.
    EXPECT_EQ(Screen().Text(4, 69, 10), "12:01:01 U");
    // The ticks never move the cursor.
    EXPECT_EQ(Screen().CursorRow(), 16);
}

TEST_F(MainMenuTest, ExitClearsTheScreenAndStopsTheClock) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.PushKeys({" ", "3"});
    // False, because Exit ends the program before the script is found empty.
    EXPECT_FALSE(RunUntilScriptEnds());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(program->farewell, "");
    EXPECT_EQ(platform.Timer(), TimerState::Disabled);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(Screen().Attr(1, 1), 0x17);
}

TEST_F(MainMenuTest, FullEntryClosesAListingLeftOpen) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    // The listing is opened before the start, as if an earlier step had been left half-way. The
    // full entry has to close file 2, though it keeps file 1 open.
    program->Files().OpenOutput(2, "LIST.TXT");
    platform.PushKeys({" "});
    EXPECT_TRUE(RunUntilScriptEnds());
    EXPECT_FALSE(program->Files().IsOpen(2));
}

TEST_F(MainMenuTest, ToolsTimeOffsetShiftsTheClockAndModeChangeToLocal) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.SetClock(2018, 1, 20, 12, 0, 0);
    // Tools, item 4, confirmation, then the new offset 3 and Enter.
    platform.PushKeys({" ", "2", "4", "y", "3", Keys::Enter});
    EXPECT_TRUE(RunUntilScriptEnds());
    EXPECT_EQ(Row(3), Boxed("       MAIN MENUE        ", 28));
    // A new offset moves the local time, never the UTC.
    EXPECT_EQ(Screen().Text(4, 69, 10), "12:00:00 U");
    EXPECT_EQ(program->clockOffsetHours, 3);
    // The offset is saved at once, and no other line of the file changes.
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), SettingsTextWith(&SettingsLines::offsetHours, "3"));

    // Continues with the offset of 3 from the first run: 12:00:00 UTC becomes 15:00:00 in local
    // mode.
    platform.PushKeys({"2", "5", "y", "l", Keys::Enter});
    EXPECT_TRUE(RunUntilScriptEnds(Entry::RedrawMainMenu));
    EXPECT_EQ(Screen().Text(4, 69, 10), "15:00:00 L");
    // The mode decides which field holds the offset: clockOffsetHours in UTC mode,
    // listingOffsetHours in local mode, where the clock offset goes back to 0.
    EXPECT_EQ(program->listingOffsetHours, 3);
    EXPECT_EQ(program->clockOffsetHours, 0);
}

TEST_F(MainMenuTest, UnsavedLocationStaysInUse) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    platform.PushKeys({" "});
    EXPECT_TRUE(RunUntilScriptEnds());
    // Sets by hand what a confirmed but unsaved location leaves behind. Leaving Tools with q must
    // make it the active one, while the settings in memory and on disk keep 8.9.
    program->confirmedQth = Qth{13.4f, 52.5f};
    program->qthConfirmed = 1;
    platform.PushKeys({"2", "q"});
    EXPECT_TRUE(RunUntilScriptEnds(Entry::RedrawMainMenu));
    EXPECT_FLOAT_EQ(program->activeQth.longitude, 13.4f);
    EXPECT_FLOAT_EQ(program->settings.qth.longitude, 8.9f);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kDemoSettings);
}

}  // namespace
}  // namespace tav
