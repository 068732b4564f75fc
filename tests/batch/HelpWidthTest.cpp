// Every program's --help fits an 80-column terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// Columns a line takes on a terminal: its UTF-8 characters.
std::size_t Columns(const std::string& line) {
    std::size_t count = 0;
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(HelpWidth, EveryProgramsHelpLineIsWithinEightyColumns) {
    TempDir dir;
    for (const char* program : {TAV_BINARY, TAV_LIST_BINARY, TAV_UPDATE_BINARY, TAV_TRACK_BINARY}) {
        const Outcome help = RunProgram(program, dir.path(), "--help");
        EXPECT_EQ(help.status, 0) << program << ": " << help.err;
        EXPECT_GT(help.out.size(), 200u) << program;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(Columns(line), 80u) << program << ": " << line;
        }
    }
}

}  // namespace
}  // namespace tav
