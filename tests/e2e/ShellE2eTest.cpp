// The real tav in a terminal: title screen, main menu with its running
// clock, the exit that restores the terminal, and the start without settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/FirstRunHint.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const std::string kSettings = SettingsText();

// The hh:mm:ss and mode letter of the clock on row 4 of the pane (the frame
// lines are several bytes each in UTF-8, so the row is searched, not cut).
std::string ClockText(Tmux& tmux) {
    std::smatch match;
    const std::string row = tmux.Row(4);
    return std::regex_search(row, match, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2} [UL]"))
               ? match.str()
               : "";
}

TEST(ShellE2e, TitleMenuClockAndExit) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    Tmux tmux(HeldCommand(dir.path(), TAV_BINARY), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("Satelliteprogram for IBM-AT and Compatibles"),
              std::string::npos);

    // Only the space bar leaves the title screen. Had Enter left it, the 3
    // behind it would end TAV at the main menu and the Tools key after the
    // space bar would never be read.
    tmux.SendKey("Enter");
    tmux.SendKeys("3");
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
    tmux.SendKeys("2");
    ASSERT_TRUE(tmux.WaitFor("T O O L S", 15)) << "Enter or 3 left the title screen\n"
                                               << tmux.Capture();
    tmux.SendKeys("q");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
    EXPECT_NE(tmux.Row(2).find("TAV  V. 2.0/US"), std::string::npos);
    EXPECT_NE(tmux.Row(11).find("1... Create Lists"), std::string::npos);
    EXPECT_NE(tmux.Row(13).find("2... Tools"), std::string::npos);
    EXPECT_NE(tmux.Row(15).find("3... Exit"), std::string::npos);

    const std::string first = ClockText(tmux);
    ASSERT_EQ(first.size(), 10u) << tmux.Capture();
    EXPECT_EQ(first.substr(8), " U");
    EXPECT_TRUE(tmux.WaitUntil([&] { return ClockText(tmux) != first; }, 6))
        << "the clock did not change from " << first;

    tmux.SendKeys("3");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
    // The terminal is back to normal: out of the alternate screen, the cursor
    // shown, no menu left on the screen.
    EXPECT_TRUE(
        tmux.WaitUntil([&] { return tmux.Query("#{alternate_on} #{cursor_flag}") == "0 1"; }, 15))
        << tmux.Query("#{alternate_on} #{cursor_flag}");
    EXPECT_EQ(tmux.Capture().find("MAIN MENUE"), std::string::npos) << tmux.Capture();
    tmux.SendKey("Enter");
    EXPECT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

// After it, once the terminal is back, one line on stderr says how to start
// from the examples.
TEST(ShellE2e, WithoutSettingsFileTheTerminationMessageStaysOnRowOne) {
    TempDir dir;
    Tmux tmux(HeldCommand(dir.path(), std::string(TAV_BINARY) + " 2>err.txt"), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    EXPECT_EQ(HeldStatus(dir.path(), 15), 1) << tmux.Capture();
    const std::string farewell = " Program requires file ZEVIRI.SQF  -  Program terminated";
    EXPECT_TRUE(tmux.WaitUntil([&] { return tmux.Row(1) == farewell; }, 15)) << tmux.Capture();
    // The examples beside this binary (the unit test of ExamplesFolder says
    // which they are): for an in-tree build/, the source tree's demo folder.
    const std::string examples = ExamplesFolder(std::filesystem::canonical(TAV_BINARY)).string();
    EXPECT_EQ(dir.ReadFile("err.txt"),
              "tav: start in a folder with a ZEVIRI.SQF, such as a copy "
              "of the examples: cp -r " +
                  examples + " ~/tav-demo && cd ~/tav-demo && tav (see tav --help)\n");
    tmux.SendKey("Enter");
    EXPECT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

// A settings file that is there but cannot be loaded (a longitude beyond the
// single range) still ends TAV, but the line after it points at the file.
TEST(ShellE2e, AnUnreadableSettingsFileIsNamedAsTheFault) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", SettingsTextWith(&SettingsLines::longitude, "1E+39"));
    Tmux tmux(HeldCommand(dir.path(), std::string(TAV_BINARY) + " 2>err.txt"), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    EXPECT_EQ(HeldStatus(dir.path(), 15), 1) << tmux.Capture();
    EXPECT_EQ(dir.ReadFile("err.txt"),
              "tav: ZEVIRI.SQF cannot be read as settings: it needs eight lines, each value in "
              "its range (see tav(1))\n");
    tmux.SendKey("Enter");
    EXPECT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

}  // namespace
}  // namespace tav
