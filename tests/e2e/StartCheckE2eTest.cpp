// The real tav before its screen: --version and --help, an argument it does
// not take, and terminals that cannot show it, each refused with one line on
// stderr and status 1 while the terminal stays as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

struct Output {
    std::string text;  // stdout and stderr together
    int status = -1;
};

Output RunTav(const std::string& arguments) {
    Output out;
    const std::string command = std::string(TAV_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.text.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(StartCheckE2e, VersionHelpAndAnUnknownArgument) {
    const Output version = RunTav("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, std::string("tav ") + TAV_VERSION + "\n");

    const Output help = RunTav("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"Usage: tav", "80 x 25", "ZEVIRI.SQF", "current directory", "examples", "make run"}) {
        EXPECT_NE(help.text.find(part), std::string::npos) << part << "\n" << help.text;
    }

    const Output unknown = RunTav("--frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.text.find("unknown argument '--frobnicate'"), std::string::npos)
        << unknown.text;
}

TEST(StartCheckE2e, ATerminalThatCannotShowTavGetsOneLineAndStatusOne) {
    struct Case {
        const char* setting;  // as given to env(1)
        const char* line;
    };
    const Case cases[] = {
        {"TERM=dumb", "tav: the terminal type \"dumb\" cannot place the cursor; "},
        {"TERM=tav-unknown", "tav: the terminal type \"tav-unknown\" is not known to terminfo; "},
        {"-u TERM", "tav: TERM is not set; "},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.WriteFile("ZEVIRI.SQF", SettingsText());
        Tmux tmux(HeldCommand(dir.path(), "env " + std::string(c.setting) + " " + TAV_BINARY),
                  dir.path().string());
        ASSERT_TRUE(tmux.Started());
        const int status = HeldStatus(dir.path(), 15);
        EXPECT_EQ(status, 1) << c.setting;
        // One line, as plain text, and the terminal still in its normal
        // screen with the cursor shown: nothing was set up to be undone.
        const std::string expected =
            std::string(c.line) + "set TERM to your terminal type, such as xterm-256color";
        // The pane wraps it at 80 columns; its rows come without trailing blanks.
        std::string first = expected.substr(0, 80);
        first.erase(first.find_last_not_of(' ') + 1);
        const std::string second = expected.size() > 80 ? expected.substr(80) : "";
        // The shell has the status before tmux may have read the line.
        EXPECT_TRUE(
            tmux.WaitUntil([&] { return tmux.Row(1) == first && tmux.Row(2) == second; }, 15))
            << c.setting << "\n"
            << tmux.Capture();
        for (int row = 3; row <= 25; ++row) EXPECT_EQ(tmux.Row(row), "") << c.setting;
        EXPECT_EQ(tmux.Capture(true).find('\x1b'), std::string::npos) << c.setting;
        EXPECT_EQ(tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1") << c.setting;
        tmux.SendKey("Enter");
        EXPECT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
    }
}

}  // namespace
}  // namespace tav
