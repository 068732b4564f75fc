// The terminal backend in a real terminal: the ways TAV is ended from
// outside, and a terminal that is too small.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// A terminal that vanishes without a SIGHUP reaching TAV (a tmux server
// killed under a program started through runuser): tav on a pty that is not
// its controlling terminal, whose master is then closed. TAV must end as a
// hang-up ends it instead of polling the dead terminal for ever.
TEST(TerminalE2e, ALostTerminalWithoutHangUpEndsTavAsAHangUpDoes) {
    TempDir dir;
    dir.WriteFile("ZEVIRI.SQF", kSettings);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A session of its own without a controlling terminal: closing the
        // master sends no signal.
        ::setsid();
        const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0) ::_exit(126);
        ::dup2(fd, 0);
        ::dup2(fd, 1);
        ::setenv("TERM", "xterm", 1);
        ::execl(TAV_BINARY, TAV_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The title screen has been drawn once its prompt has come through.
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (shown.find("Continue") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd out{master, POLLIN, 0};
        if (::poll(&out, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_NE(shown.find("Continue"), std::string::npos) << shown;
    ::close(master);

    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 300 && ended == 0; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "tav still ran 15 s after its terminal was gone";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

}  // namespace
}  // namespace tav
