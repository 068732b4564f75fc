// Control characters in outside text are shown, never obeyed: every case of
// the caret form, in UTF-8 and in code page 437.
#include <gtest/gtest.h>

#include <string>

#include "platform/VisibleText.h"

namespace tav {
namespace {

struct Case {
    const char* text;
    TextBytes bytes;
    const char* keep;
    const char* shown;
};

TEST(VisibleTextTest, ShowsEveryControlAndKeepsTheRest) {
    const Case cases[] = {
        {"ISS (ZARYA)", TextBytes::Utf8, "", "ISS (ZARYA)"},
        {"A\x1b[2J\x07Z", TextBytes::Utf8, "", "A^[[2J^GZ"},
        {"tab\there\r\n", TextBytes::Utf8, "", "tab^Ihere^M^J"},
        {"row\r\n", TextBytes::Utf8, "\r\n", "row\r\n"},
        {"del\x7f", TextBytes::Utf8, "", "del^?"},
        // U+009B (CSI) and U+0080 in UTF-8; U+00A0 and an accent are characters.
        {"a\xc2\x9b"
         "b\xc2\x80\xc2\xa0\xc3\xa9",
         TextBytes::Utf8, "", "aM-^[bM-^@\xc2\xa0\xc3\xa9"},
        // A stray 0x9B that no sequence holds would be CSI to an 8-bit terminal.
        {"x\x9b"
         "1m",
         TextBytes::Utf8, "", "xM-^[1m"},
        // Not UTF-8 and no control: left as it is.
        {"\xe9t\xe9", TextBytes::Utf8, "", "\xe9t\xe9"},
        // In code page 437, 0x80..0x9F are letters.
        {"\x80\x9b\x1b", TextBytes::Cp437, "", "\x80\x9b^["},
        {"\xc2\x9b\xc2\xa0", TextBytes::Cp437, "", "M-^[\xc2\xa0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleText(c.text, c.bytes, c.keep), c.shown) << c.text;
    }
    EXPECT_EQ(VisibleText(std::string("a\0b", 3)), "a^@b");
}

TEST(VisibleTextTest, JsonGetsItsC1Escaped) {
    EXPECT_EQ(EscapeC1InJson("{\"n\":\"a\xc2\x9b"
                             "b\xc2\xa0\"}"),
              "{\"n\":\"a\\u009bb\xc2\xa0\"}");
    EXPECT_EQ(EscapeC1InJson("\"\xc2\x80\xc2\x9f\""), "\"\\u0080\\u009f\"");
}

}  // namespace
}  // namespace tav
