// The real tav in a terminal: a location set by locator and saved, read back
// after a restart; the time offset changed and the clock's hour moving.

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "support/Fixture.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const std::string kSettings = [] {
    SettingsLines lines;
    lines.longitude = "8.5";
    lines.fileMask = "*.TLE";
    return SettingsText(lines);
}();

// Where the cursor waits: the chooser's number, the output device, and the
// start's day, month, year, hour, minute and second.
constexpr int kChoiceRow = 22;
constexpr int kOutputRow = 17;
constexpr int kStartFieldRows[] = {11, 12, 13, 15, 16, 17};

// Line n (from 1) of a file's text, without its line end.
std::string LineOf(const std::string& text, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
}

void StartToMainMenu(Tmux& tmux) {
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
}

// The clock of row 4 as seconds of the day, -1 when it is not there.
int ClockSeconds(Tmux& tmux) {
    std::smatch match;
    const std::string row = tmux.Row(4);
    if (!std::regex_search(row, match, std::regex("(\\d\\d):(\\d\\d):(\\d\\d) U"))) return -1;
    return std::stoi(match[1]) * 3600 + std::stoi(match[2]) * 60 + std::stoi(match[3]);
}

TEST(ToolsE2e, LocatorSavedIsReadBackByTheListingHeader) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    {
        Tmux tmux(TAV_BINARY, dir.path().string());
        StartToMainMenu(tmux);
        tmux.SendKeys("2");
        ASSERT_TRUE(tmux.WaitFor("T O O L S", 10)) << tmux.Capture();
        tmux.SendKeys("3");
        ASSERT_TRUE(tmux.WaitFor("Locator      :", 10)) << tmux.Capture();
        tmux.SendKeys("jo31qx");
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Save? (y/n)", 10)) << tmux.Capture();
        EXPECT_NE(tmux.Row(22).find("Former (Long/Lat):   7.4/ 52.0"), std::string::npos)
            << tmux.Capture();
        tmux.SendKeys("y");
        ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 10)) << tmux.Capture();
        tmux.SendKeys("3");
        ASSERT_TRUE(tmux.WaitForExit(10)) << tmux.Capture();
    }
    const std::string file = dir.ReadFile("ZEVIRI.SQF");
    EXPECT_EQ(LineOf(file, 1), " 7.375333 ");
    EXPECT_EQ(LineOf(file, 2), " 51.97933 ");
    EXPECT_EQ(file.substr(file.find("\r\n", file.find("\r\n") + 2) + 2),
              "\r\n*.TLE\r\n 1 \r\nU\r\n 7 \r\n 1 \r\n");

    // After a restart the settings' location heads a screen listing.
    dir.WriteFile("NASA.TLE", TestDataFile("real_tle_50.txt"));
    Tmux tmux(TAV_BINARY, dir.path().string());
    StartToMainMenu(tmux);
    tmux.SendKeys("1");
    ASSERT_TRUE(tmux.WaitFor("NASA     TLE", 10)) << tmux.Capture();
    std::smatch match;
    const std::string listed = tmux.Capture();
    ASSERT_TRUE(std::regex_search(listed, match, std::regex("(\\d+)  NASA     TLE"))) << listed;
    ASSERT_TRUE(tmux.WaitForCursor(kChoiceRow, 0, 10)) << tmux.Capture();
    tmux.SendKeys(match[1]);
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Your choice:", 15)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForCursor(kOutputRow, 0, 10)) << tmux.Capture();
    tmux.SendKeys("1");
    tmux.SendKey("Enter");
    // The start as the clock gives it: each field is taken with Enter once
    // the cursor has come to it.
    for (int row : kStartFieldRows) {
        ASSERT_TRUE(tmux.WaitForCursor(row, 0, 10)) << "start field on row " << row << "\n"
                                                    << tmux.Capture();
        tmux.SendKey("Enter");
    }
    ASSERT_TRUE(tmux.WaitFor("QTH :", 15)) << tmux.Capture();
    EXPECT_NE(tmux.Row(2).find("QTH :   7.4 / 52.0"), std::string::npos) << tmux.Capture();
    tmux.SendKeys("q");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
    tmux.SendKeys("3");
    EXPECT_TRUE(tmux.WaitForExit(10)) << tmux.Capture();
}

TEST(ToolsE2e, TimeOffsetLeavesTheUtcClockOnTheTrueUtc) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    // The machine's zone is not the station's: the UTC clock never minds it.
    Tmux tmux(std::string("env TZ=EST5 ") + TAV_BINARY, dir.path().string());
    StartToMainMenu(tmux);
    const int before = ClockSeconds(tmux);
    ASSERT_GE(before, 0) << tmux.Capture();

    tmux.SendKeys("2");
    ASSERT_TRUE(tmux.WaitFor("T O O L S", 10)) << tmux.Capture();
    tmux.SendKeys("4");
    ASSERT_TRUE(tmux.WaitFor("Change value? (y/n)", 10)) << tmux.Capture();
    EXPECT_NE(tmux.Row(12).find("Offset to UTC:      1"), std::string::npos) << tmux.Capture();
    tmux.SendKeys("y");
    ASSERT_TRUE(tmux.WaitFor("New offset (max. +/-12)", 10)) << tmux.Capture();
    tmux.SendKeys("abc");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Redo from start", 10)) << tmux.Capture();
    tmux.SendKeys("13");
    ASSERT_TRUE(tmux.WaitFor("+/-12)  13", 10)) << tmux.Capture();
    tmux.SendKey("Enter");
    // 13 is refused: the entry is blanked and asked again.
    EXPECT_TRUE(tmux.WaitUntil([&] { return tmux.Row(16).find("13") == std::string::npos; }, 5))
        << tmux.Capture();
    tmux.SendKeys("2");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 10)) << tmux.Capture();
    int after = -1;
    ASSERT_TRUE(tmux.WaitUntil([&] { return (after = ClockSeconds(tmux)) >= 0; }, 5))
        << tmux.Capture();

    // The true UTC before and after: only the seconds the steps took.
    const int moved = ((after - before) % 86400 + 86400) % 86400;
    EXPECT_LE(moved, 120) << "clock before " << before << " s, after " << after << " s";
    const time_t now = std::time(nullptr);
    tm utc{};
    gmtime_r(&now, &utc);
    const int trueUtc = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
    EXPECT_LE(((trueUtc - after) % 86400 + 86400) % 86400, 30)
        << "shown " << after << " s, true UTC " << trueUtc << " s";
    EXPECT_EQ(LineOf(dir.ReadFile("ZEVIRI.SQF"), 5), " 2 ");

    tmux.SendKeys("3");
    EXPECT_TRUE(tmux.WaitForExit(10)) << tmux.Capture();
}

}  // namespace
}  // namespace tav
