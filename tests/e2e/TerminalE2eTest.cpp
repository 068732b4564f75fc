// The terminal backend in a real terminal: the ways TAV is ended from
// outside, and a terminal that is too small.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const std::string kSettings = SettingsTextWith(&SettingsLines::longitude, "8.5");

TEST(TerminalE2e, CtrlCAndTerminationSignalsEndTavWithTheirStatus) {
    struct Case {
        const char* how;
        int signal;  // 0: Ctrl+C typed
        int status;
    };
    const Case cases[] = {{"Ctrl+C", 0, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
    for (const Case& c : cases) {
        TempDir dir;
        dir.WriteFile("ZEVIRI.SQF", kSettings);
        Tmux tmux(HeldCommand(dir.path(), TAV_BINARY), dir.path().string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
        tmux.SendKey("Space");
        ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
        if (c.signal == 0) {
            tmux.SendKey("C-c");
        } else {
            const int pid = tmux.ChildPid();
            ASSERT_GT(pid, 0);
            ::kill(pid, c.signal);
        }
        EXPECT_EQ(HeldStatus(dir.path(), 15), c.status) << c.how << "\n" << tmux.Capture();
    }
}

TEST(TerminalE2e, ATooSmallTerminalGetsAPlainMessageUntilItIsEnlarged) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    Tmux tmux(HeldCommand(dir.path(), TAV_BINARY), dir.path().string(), 60, 20);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Please enlarge the terminal to 80 x 25", 15)) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("Continue"), std::string::npos) << tmux.Capture();
    // Enlarged, the whole screen comes back in place of the message.
    const std::string resize = "tmux -S " + tmux.Socket() + " resize-window -x 80 -y 25";
    ASSERT_EQ(std::system(resize.c_str()), 0);
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("Please enlarge"), std::string::npos) << tmux.Capture();
    EXPECT_EQ(tmux.Row(14), std::string(15, ' ') +
                                "\u2551   Satelliteprogram for IBM-AT and Compatibles   \u2551");
    tmux.SendKey("C-c");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 130) << tmux.Capture();
}

// Each test's tmux server goes with its socket: nothing is left in the
// system's tmux folder or beside it.
TEST(TerminalE2e, TheTmuxServerLeavesNoSocketBehind) {
    TempDir dir;
    std::string socket;
    {
        Tmux tmux("/bin/true", dir.path().string());
        ASSERT_TRUE(tmux.Started());
        socket = tmux.Socket();
        EXPECT_TRUE(std::filesystem::exists(socket));
        EXPECT_EQ(socket.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << socket;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(socket).parent_path())) << socket;
}

}  // namespace
}  // namespace tav
