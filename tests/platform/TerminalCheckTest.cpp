// Which terminals TAV refuses before it sets up the screen, and what it says.

#include <gtest/gtest.h>

#include <string>

#include "platform/TerminalCheck.h"

namespace tav {
namespace {

TEST(TerminalCheck, NamesWhatIsMissingAndHowToMendIt) {
    struct Case {
        const char* term;
        const char* problem;  // "" when the terminal will do
    };
    const Case cases[] = {
        {nullptr, "tav: TERM is not set; "},
        {"", "tav: TERM is not set; "},
        {"dumb", "tav: the terminal type \"dumb\" cannot place the cursor; "},
        {"tav-no-such-terminal",
         "tav: the terminal type \"tav-no-such-terminal\" is not known to terminfo; "},
        {"xterm-256color", ""},
        {"vt100", ""},
    };
    const std::string remedy = "set TERM to your terminal type, such as xterm-256color";
    for (const Case& c : cases) {
        const std::string expected = *c.problem ? c.problem + remedy : "";
        EXPECT_EQ(TerminalProblem(c.term), expected) << (c.term ? c.term : "(unset)");
    }
    // Asked twice, the answers stay the same: nothing of the first check is left behind.
    EXPECT_EQ(TerminalProblem("xterm-256color"), "");
    EXPECT_NE(TerminalProblem("dumb"), "");
}

}  // namespace
}  // namespace tav
