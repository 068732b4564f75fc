// The terminal session of tav and tav-track in a real terminal: whatever
// ends or stops the program from outside, the shell gets its terminal back
// with line editing and echo, a stopped program that is continued has its
// raw mode and its screen again, and a terminal that is gone ends it.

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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

// Whether stty -a lists the flag as set ("icanon", not "-icanon").
bool ModeSet(const std::string& modes, const std::string& flag) {
    std::istringstream words(modes);
    for (std::string word; words >> word;) {
        if (!word.empty() && word.back() == ';') word.pop_back();
        if (word == flag) return true;
    }
    return false;
}

bool Cooked(const std::string& modes) {
    return ModeSet(modes, "icanon") && ModeSet(modes, "echo") && ModeSet(modes, "isig");
}
bool Raw(const std::string& modes) {
    return ModeSet(modes, "-icanon") && ModeSet(modes, "-echo") && ModeSet(modes, "-isig");
}

// The process's state letter in /proc ('T' when stopped).
char ProcessState(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::string shown;  // on the screen once it runs
    void (*prepare)(const TempDir&);

    // The command line for a shell.
    std::string Command() const {
        std::string line;
        for (const std::string& word : argv) line += (line.empty() ? "'" : " '") + word + "'";
        return line;
    }
};

void WriteSettings(const TempDir& dir) {
    dir.WriteFile("ZEVIRI.SQF", SettingsTextWith(&SettingsLines::longitude, "8.5"));
}

void CopyDemo(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo")) {
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
}

const Program kPrograms[] = {
    {"tav", {TAV_BINARY}, "Continue: <SPACE>", WriteSettings},
    {"tav-track",
     {TAV_TRACK_BINARY, "--model", "tav", "--at", "20-01-2018 21:30:00", "NASA50.TXT"},
     "Following",
     CopyDemo},
};

TEST(TerminalSession, SigtermGivesTheShellItsTerminalBack) {
    for (const Program& program : kPrograms) {
        TempDir dir;
        program.prepare(dir);
        Tmux tmux(HeldCommand(dir.path(), program.Command()), dir.path().string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor(program.shown, 15)) << program.name << "\n" << tmux.Capture();
        EXPECT_TRUE(Raw(tmux.TerminalModes())) << program.name << "\n" << tmux.TerminalModes();
        const int pid = tmux.ChildPid();
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGTERM);
        EXPECT_EQ(HeldStatus(dir.path(), 15), 128 + SIGTERM) << program.name;
        EXPECT_TRUE(Cooked(tmux.TerminalModes())) << program.name << "\n" << tmux.TerminalModes();
        EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << program.name;
    }
}

// As a shell with job control runs it: a stop gives the terminal to the
// shell (which waits for a line), Enter brings the program back with fg. A
// shell without job control would leave the program in an orphaned group,
// which a stop signal cannot stop.
std::string JobCommand(const std::filesystem::path& dir, const std::string& program) {
    const std::filesystem::path script = dir / "job.sh";
    std::ofstream(script) << "set -m\n"
                          << program << "\nread line\nfg\necho $? > exit.status\nread line\n";
    return "/bin/sh " + script.string();
}

TEST(TerminalSession, AStoppedProgramLeavesTheTerminalAndTakesItBackWhenContinued) {
    for (const Program& program : kPrograms) {
        TempDir dir;
        program.prepare(dir);
        Tmux tmux(JobCommand(dir.path(), program.Command()), dir.path().string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor(program.shown, 15)) << program.name << "\n" << tmux.Capture();
        const int pid = tmux.ChildPid();
        ASSERT_GT(pid, 0);

        ::kill(pid, SIGTSTP);
        ASSERT_TRUE(tmux.WaitUntil([&] { return ProcessState(pid) == 'T'; }, 15)) << program.name;
        EXPECT_TRUE(Cooked(tmux.TerminalModes())) << program.name << "\n" << tmux.TerminalModes();
        EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << program.name;

        tmux.SendKey("Enter");
        EXPECT_TRUE(tmux.WaitUntil([&] { return Raw(tmux.TerminalModes()); }, 15))
            << program.name << "\n"
            << tmux.TerminalModes();
        EXPECT_EQ(tmux.Query("#{alternate_on}"), "1") << program.name;
        EXPECT_TRUE(tmux.WaitFor(program.shown, 15)) << program.name << "\n" << tmux.Capture();

        ::kill(pid, SIGTERM);
        EXPECT_EQ(HeldStatus(dir.path(), 15), 128 + SIGTERM) << program.name;
        EXPECT_TRUE(Cooked(tmux.TerminalModes())) << program.name << "\n" << tmux.TerminalModes();
    }
}

// A terminal that vanishes without a SIGHUP reaching the program (a tmux
// server killed under a program started through runuser): the program on a
// pty that is not its controlling terminal, whose master is then closed. It
// must end as a hang-up ends it instead of polling the dead terminal for ever.
TEST(TerminalSession, ALostTerminalWithoutHangUpEndsTheProgramAsAHangUpDoes) {
    for (const Program& program : kPrograms) {
        TempDir dir;
        program.prepare(dir);
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const std::string slave = ::ptsname(master);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
        std::vector<char*> argv;
        for (const std::string& word : program.argv)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A session of its own without a controlling terminal: closing the
            // master sends no signal.
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
            if (fd < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::setenv("TERM", "xterm", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::string shown;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (shown.find(program.shown) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd out{master, POLLIN, 0};
            if (::poll(&out, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            shown.append(buffer, static_cast<std::size_t>(got));
        }
        EXPECT_NE(shown.find(program.shown), std::string::npos) << program.name << "\n" << shown;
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
            ADD_FAILURE() << program.name << " still ran 15 s after its terminal was gone";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP)
            << program.name << ": status " << status;
    }
}

}  // namespace
}  // namespace tav
