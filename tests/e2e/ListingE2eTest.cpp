// A listing to a file made through the real dialog in a terminal, compared
// with what tav-list writes for the same inputs; and a dialog cancelled with q.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Fixture.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

// The demo's settings: 8.9 E, 51.9 N, no data path, *.*, offset 1, UTC, 7 on 1.
const std::string kSettingsText = SettingsText();
constexpr double kWait = 15.0;

class ListingE2e : public ::testing::Test {
protected:
    ListingE2e() {
        dir.WriteFile("ZEVIRI.SQF", kSettingsText);
        dir.WriteFile("NASA50.TXT", TestDataFile("real_tle_50.txt"));
    }

    // From the main menu to the dialog's first field, with NASA50.TXT loaded.
    void ChooseElementFile(Tmux& tmux) {
        tmux.SendKeys("1");
        ASSERT_TRUE(tmux.WaitFor("NASA50", kWait)) << tmux.Capture();
        std::smatch match;
        const std::string pane = tmux.Capture();
        ASSERT_TRUE(std::regex_search(pane, match, std::regex("([0-9]+)  NASA50"))) << pane;
        tmux.SendKeys(match[1].str());
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Your choice:", kWait)) << tmux.Capture();
    }

    // The clock's hh:mm:ss on the header's fourth row.
    static std::string ClockText(Tmux& tmux) {
        std::smatch match;
        const std::string row = tmux.Row(4);
        const std::regex time("[0-9]{2}:[0-9]{2}:[0-9]{2}");
        return std::regex_search(row, match, time) ? match.str() : "";
    }

    TempDir dir;
};

TEST_F(ListingE2e, FileListingMatchesTavListThenQuitCancelsTheNextRun) {
    Tmux tmux(TAV_BINARY, dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", kWait)) << tmux.Capture();
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", kWait)) << tmux.Capture();

    ChooseElementFile(tmux);
    tmux.SendKeys("3");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Filename (DOS-format):", kWait)) << tmux.Capture();
    tmux.SendKeys("OUT.LST");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Start (UTC)", kWait)) << tmux.Capture();
    // 20-01-2018 06:30:00; each field, on its own row, ends with Enter.
    const std::pair<int, const char*> start[] = {{11, "20"}, {12, "1"},  {13, "2018"},
                                                 {15, "6"},  {16, "30"}, {17, ""}};
    for (const auto& [row, text] : start) {
        ASSERT_TRUE(tmux.WaitForCursor(row, 0, kWait)) << "field on row " << row << "\n"
                                                       << tmux.Capture();
        tmux.SendKeys(text);
        tmux.SendKey("Enter");
    }
    ASSERT_TRUE(tmux.WaitFor("How long?:", kWait)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForCursor(13, 0, kWait)) << tmux.Capture();
    tmux.SendKeys("0");  // no days: the 0 ends the field
    ASSERT_TRUE(tmux.WaitForCursor(14, 0, kWait)) << tmux.Capture();
    tmux.SendKeys("12");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 60)) << tmux.Capture();
    // The main menu closes the listing file.
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", kWait)) << tmux.Capture();

    ASSERT_EQ(RunIn(dir.path(), {TAV_LIST_BINARY, "--start", "20-01-2018 06:30:00", "--days", "0",
                                 "--hours", "12", "-o", "BATCH.LST", "NASA50.TXT"}),
              0);
    const std::string listing = ReadAll(dir.path() / "OUT.LST");
    EXPECT_NE(listing.find("20-01-2018"), std::string::npos);
    EXPECT_EQ(listing, ReadAll(dir.path() / "BATCH.LST"));

    // A second run, cancelled in the month field.
    ChooseElementFile(tmux);
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Start (UTC)", kWait)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForCursor(11, 0, kWait)) << tmux.Capture();
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitForCursor(12, 0, kWait)) << tmux.Capture();
    tmux.SendKeys("q");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", kWait)) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("Start (UTC)"), std::string::npos);
    const std::string first = ClockText(tmux);
    ASSERT_FALSE(first.empty()) << tmux.Capture();
    EXPECT_TRUE(tmux.WaitUntil([&] { return ClockText(tmux) != first; }, 6))
        << "the clock stood still at " << first;

    tmux.SendKeys("3");
    EXPECT_TRUE(tmux.WaitForExit(kWait));
}

}  // namespace
}  // namespace tav
