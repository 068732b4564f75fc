// The terminal session of tav and tav-track in a real terminal: whatever
// ends or stops the program from outside, the shell gets its terminal back
// with line editing and echo, and a stopped program that is continued has
// its raw mode and its screen again.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    std::string command;
    std::string shown;  // on the screen once it runs
    void (*prepare)(const TempDir&);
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
    {"tav", TAV_BINARY, "Continue: <SPACE>", WriteSettings},
    {"tav-track",
     std::string("'") + TAV_TRACK_BINARY + "' --model tav --at '20-01-2018 21:30:00' NASA50.TXT",
     "Following", CopyDemo},
};

TEST(TerminalSession, SigtermGivesTheShellItsTerminalBack) {
    for (const Program& program : kPrograms) {
        TempDir dir;
        program.prepare(dir);
        Tmux tmux(HeldCommand(dir.path(), program.command), dir.path().string());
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
        Tmux tmux(JobCommand(dir.path(), program.command), dir.path().string());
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

}  // namespace
}  // namespace tav
