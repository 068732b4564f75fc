// What tav-list writes, wherever it writes it: no control character a name
// or a file brought along reaches an output or a message, and -o replaces
// its file only with a whole output.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// The ISS with a name that clears the screen, rings, and holds the C1 CSI.
const std::string kEvilName = "EVIL\x1b[2J\x07\xc2\x9bZ";
const std::string kEvilSet = kEvilName +
                             "\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
                             "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";
const char* const kDay = "--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" --days 1 ";

class TavListOutputTest : public ::testing::Test {
protected:
    TavListOutputTest() { dir.WriteFile("EVIL.TXT", kEvilSet); }
    Outcome Run(const std::string& args, const std::string& redirect = "> stdout.txt") {
        return RunTavList(dir.path(), args, redirect);
    }
    TempDir dir;
};

// The first control byte of text other than the line ends CR and LF, or "".
std::string FirstControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F || c1) {
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        }
    }
    return "";
}

TEST_F(TavListOutputTest, NoControlCharacterOfANameReachesAnyOutputOrMessage) {
    // --max-age puts the name into a message on stderr too.
    for (const char* format : {"--format table", "--format csv", "--format ics", "--track 'EVIL*'",
                               "--track 'EVIL*' --format svg", "--format html", "--format text",
                               "--format text --encoding utf8"}) {
        const Outcome run = Run(kDay + std::string(format) + " --max-age 0.01 EVIL.TXT");
        ASSERT_EQ(run.status, 0) << format << ": " << run.err;
        EXPECT_EQ(FirstControl(run.out), "") << format;
        EXPECT_EQ(FirstControl(run.err), "") << format;
        EXPECT_NE(run.err.find("EVIL^[[2J^GM-^[Z"), std::string::npos) << format << run.err;
        const bool markup = std::string(format).find("svg") != std::string::npos ||
                            std::string(format).find("html") != std::string::npos;
        if (!markup) {
            EXPECT_NE(run.out.find("EVIL^[[2J^G"), std::string::npos) << format;
        }
    }
    // json keeps the name whole, every control escaped.
    const Outcome json = Run(kDay + std::string("--format json EVIL.TXT"));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(FirstControl(json.out), "");
    EXPECT_NE(json.out.find("EVIL\\u001b[2J\\u0007\\u009bZ"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(json.out)["passes"][0]["satellite"], kEvilName);
    // A pattern and a file name are echoed as they are shown.
    const Outcome none = Run(kDay + std::string("\"EVIL$(printf '\\033').TXT\""));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tav-list: EVIL^[.TXT: not found\n");
    const Outcome pattern = Run(kDay + std::string("--satellite \"$(printf '\\033]0;x\\007')\" EVIL.TXT"));
    EXPECT_EQ(pattern.status, 1);
    EXPECT_EQ(pattern.err, "tav-list: EVIL.TXT: no satellite matches ^[]0;x^G\n");
}

}  // namespace
}  // namespace tav
