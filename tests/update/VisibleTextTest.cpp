// No control character from outside text reaches tav-update's messages: the
// arguments, a --sources file, a server's body all show them as \xNN.

#include <gtest/gtest.h>

#include "UpdateFetchKit.h"
#include "update/FileWords.h"

namespace tav {
namespace {

// Newline is let through because the messages checked with this span several lines; tab and
// carriage return still count as control characters.
bool HasControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
        // In UTF-8 the C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, so C2 9B
        // matches while C2 A9, a printable character, does not.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

TEST(VisibleText, ShowsEveryControlCharacterAndKeepsText) {
    // A C1 control is shown by its code point, so the two bytes C2 9B give one \x9b, while a lone
    // or cut-off byte is shown as itself. That literal is split because "\x9b31" would read the 3
    // and 1 as more hex digits.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain AO-7 (x)", "plain AO-7 (x)"},
        {"\x1b[2J\a", "\\x1b[2J\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "31m C1 CSI",
         "\\x9b31m C1 CSI"},
        {"\x9b lone", "\\x9b lone"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.in), c.out) << c.out;
}

TEST_F(UpdateFetch, ArgumentsSourcesFilesAndBodiesReachNoMessageRaw) {
    dir.WriteFile("sources", "ev\x1bil http://127.0.0.1:1/\x1b[2J EVIL.TXT\n");
    const std::string sources = (dir.path() / "sources").string();
    const UpdateResult list = RunUpdateWith({"--list", "--sources", sources});
    EXPECT_NE(list.out.find("ev\\x1bil"), std::string::npos) << list.out;

    const UpdateResult unknown = RunUpdateWith({"--dir", data.string(), "--source", "\x1b[2Jx"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("\\x1b[2Jx"), std::string::npos) << unknown.err;

    // Set names with ESC in a body whose one set fails its checksum.
    std::string body = TestDataFile("real_tle_50.txt");
    body.replace(0, body.find('\n'), "AO\x1b]0;owned\a-7");
    const std::size_t line2 = body.find("\n2 ");
    // line2 is the newline before the line, so +69 lands on column 69, the checksum digit. 7
    // becomes 8 and 9 wraps to 0: always a digit, always wrong.
    body[line2 + 69] = body[line2 + 69] == '9' ? '0' : static_cast<char>(body[line2 + 69] + 1);
    Serve({200, body});
    const UpdateResult fetched = Update();
    // One rejected set does not fail the run; it is only named in err.
    EXPECT_EQ(fetched.status, 0) << fetched.err;
    EXPECT_NE(fetched.err.find("(AO\\x1b]0;owned\\x07-7)"), std::string::npos) << fetched.err;

    // The finds above prove the hostile text was printed, so this cannot pass on empty output.
    for (const UpdateResult* result : {&list, &unknown, &fetched}) {
        EXPECT_FALSE(HasControl(result->out + result->err)) << result->out << result->err;
    }
}

}  // namespace
}  // namespace tav
