// The terminal backend in a real terminal: the ways TAV is ended from
// outside, and a terminal that is too small.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const char* const kSettings = " 8.5 \r\n 51.9 \r\n\r\n*.*\r\n 1 \r\nU\r\n 7 \r\n 1 \r\n";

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
        Tmux tmux(TAV_BINARY, dir.path().string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
        tmux.SendKey("Space");
        ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();
        if (c.signal == 0) {
            tmux.SendKey("C-c");
        } else {
            ASSERT_GT(tmux.Pid(), 0);
            ::kill(tmux.Pid(), c.signal);
        }
        ASSERT_TRUE(tmux.WaitForExit(15)) << c.how << "\n" << tmux.Capture();
        EXPECT_EQ(tmux.ExitStatus(), c.status) << c.how;
    }
}

TEST(TerminalE2e, ATooSmallTerminalGetsAPlainMessageAndNoScreen) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    Tmux tmux(TAV_BINARY, dir.path().string(), 60, 20);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Please enlarge the terminal to 80 x 25", 15)) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("Continue"), std::string::npos) << tmux.Capture();
    tmux.SendKey("C-c");
    ASSERT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
    EXPECT_EQ(tmux.ExitStatus(), 130);
}

}  // namespace
}  // namespace tav
