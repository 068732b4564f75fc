#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

#include "platform/Cp437.h"

namespace tav {
namespace {

// The code point the C library's own IBM437 table gives a byte.
char32_t LibraryGlyph(std::uint8_t byte) {
    iconv_t convert = iconv_open("UTF-32LE", "IBM437");
    if (convert == reinterpret_cast<iconv_t>(-1)) return 0;
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t done = iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1)) return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(Cp437, PrintableBytesShowTheCodePageGlyphs) {
    ASSERT_EQ(LibraryGlyph(0xC9), U'\u2554') << "the C library has no IBM437 table";
    for (int byte = 32; byte < 256; ++byte) {
        if (byte == 127) continue;  // the library's DEL; the PC screen shows a house
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)),
                  LibraryGlyph(static_cast<std::uint8_t>(byte)))
            << byte;
    }
}

TEST(Cp437, ControlBytesShowThePcScreenSymbols) {
    // Bytes 0 to 31 and 127 as the PC's screen drew them; 0 shows blank.
    const std::string symbols =
        " \u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B"
        "\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F"
        "\u2194\u25B2\u25BC";
    std::string controls;
    for (int byte = 0; byte < 32; ++byte) controls.push_back(static_cast<char>(byte));
    EXPECT_EQ(Cp437ToUtf8(controls), symbols);
    EXPECT_EQ(Cp437ToUnicode(127), U'\u2302');
}

TEST(Cp437, GlyphsOfTheUpperHalfReadBackAndOthersDoNot) {
    for (int byte = 128; byte < 256; ++byte) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
    }
    EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
    EXPECT_EQ(UnicodeToCp437(U'\u263A'), -1);  // a control glyph is no key
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // the euro sign is not in the code page
}

// The screen shows a glyph for every byte; text keeps its control bytes, and a
// name already in UTF-8 is kept while any other bytes are read as code page 437.
TEST(Cp437, TextFormsKeepControlsAndUtf8Names) {
    EXPECT_EQ(Cp437ToUtf8("\x01\xc4"), "\u263A\u2500");
    EXPECT_EQ(Cp437TextToUtf8("a\r\n\t\x01\xc4\x81"), "a\r\n\t\x01\u2500\u00FC");
    const struct {
        const char* in;
        const char* out;
    } names[] = {
        {"NOAA 19", "NOAA 19"},
        {"M\xc3\xbcnchen", "M\u00FCnchen"},      // UTF-8 already
        {"M\x81nchen", "M\u00FCnchen"},          // code page 437
        {"\xc0\xaf", "\u2514\u00BB"},            // an overlong form is no UTF-8
        {"\xed\xa0\x80", "\u03C6\u00E1\u00C7"},  // nor is a surrogate
        {"A\xc3", "A\u251C"},                    // nor a cut sequence
    };
    for (const auto& c : names) EXPECT_EQ(TextToUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tav
