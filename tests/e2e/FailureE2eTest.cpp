// The real tav meeting failures: a data folder that is not there, and the
// printer without a spooler. Each message names the file or device on row 24,
// only the space bar goes on, and the main menu is whole again afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

std::string Settings(const std::string& dataPath) {
    return SettingsTextWith(&SettingsLines::dataPath, dataPath);
}

void ToMainMenu(Tmux& tmux) {
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
}

// Waits until the footer row shows the message; then only the space bar may
// leave it. Enter and 3 go first: had either left the message, the 3 would
// end TAV at the main menu and the Tools key after the space bar would never
// be read. Tools is left again with q, so the main menu is whole afterwards.
void ExpectFailureThenMenu(Tmux& tmux, const std::string& footer) {
    ASSERT_TRUE(tmux.WaitFor("Continue: <Space>", 15)) << tmux.Capture();
    EXPECT_EQ(tmux.Row(24).substr(0, footer.size()), footer) << tmux.Capture();
    tmux.SendKey("Enter");
    tmux.SendKeys("3");
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
    tmux.SendKeys("2");
    ASSERT_TRUE(tmux.WaitFor("T O O L S", 15)) << "Enter or 3 left the failure message\n"
                                               << tmux.Capture();
    tmux.SendKeys("q");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
    EXPECT_NE(tmux.Row(11).find("1... Create Lists"), std::string::npos) << tmux.Capture();
}

TEST(FailureE2e, AMissingDataFolderIsPathNotFoundAndTheMenuComesBack) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", Settings("NOWHERE\\"));
    Tmux tmux(TAV_BINARY, dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ToMainMenu(tmux);
    tmux.SendKeys("1");
    ExpectFailureThenMenu(tmux, "  Path not found     NOWHERE\\");
    // A second failure is handled the same way: the program does not end.
    tmux.SendKeys("1");
    ExpectFailureThenMenu(tmux, "  Path not found     NOWHERE\\");
    tmux.SendKeys("3");
    ASSERT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

TEST(FailureE2e, ThePrinterWithoutASpoolerIsDeviceNotReady) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", Settings(""));
    dir.WriteFile("SAT.TXT",
                  "ISS (ZARYA)\r\n"
                  "1 25544U 98067A   18020.89808844  .00002078  00000-0  38498-4 0  9995\r\n"
                  "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n");
    // A PATH that holds no lp and no lpr.
    Tmux tmux("env PATH=/nonexistent " + std::string(TAV_BINARY), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ToMainMenu(tmux);
    tmux.SendKeys("1");
    ASSERT_TRUE(tmux.WaitFor("Choice  (1 - ", 15)) << tmux.Capture();
    // The list is ".", "..", SAT.TXT, ZEVIRI.SQF and dir.dat in name order.
    const std::string list = tmux.Row(9) + tmux.Row(10);
    const auto at = list.find("SAT      TXT");
    ASSERT_NE(at, std::string::npos) << tmux.Capture();
    const std::string before = list.substr(0, at);
    const std::string number = before.substr(before.find_last_not_of(' ', before.size() - 3));
    tmux.SendKeys(std::string(1, number[0]));
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Your choice:", 15)) << tmux.Capture();
    tmux.SendKeys("2");
    tmux.SendKey("Enter");
    ExpectFailureThenMenu(tmux, "  Device not ready:   LPT1");
    tmux.SendKeys("3");
    ASSERT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

}  // namespace
}  // namespace tav
