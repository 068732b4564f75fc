#include <gtest/gtest.h>

#include "platform/Cp437.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

// clang-format off
#include <curses.h>  // last: its macros must not reach the headers above
// clang-format on

namespace tav {
namespace {

TEST(TerminalKeys, DecodeToTheConsoleCodes) {
    struct Case {
        bool isKeyCode;
        unsigned int value;
        std::string key;
    };
    // The flag tells curses key codes from characters, whose value is a Unicode code point: 0xE4
    // becomes the PC byte 0x84. An empty string means that the input gives no key.
    const Case cases[] = {
        {true, static_cast<unsigned>(KEY_F(1)), Keys::Extended(59)},
        {true, static_cast<unsigned>(KEY_F(10)), Keys::Extended(68)},
        {true, KEY_UP, Keys::Extended(72)},
        {true, KEY_DOWN, Keys::Extended(80)},
        {true, KEY_LEFT, Keys::Extended(75)},
        {true, KEY_RIGHT, Keys::Extended(77)},
        {true, KEY_HOME, Keys::Extended(71)},
        {true, KEY_END, Keys::Extended(79)},
        {true, KEY_PPAGE, Keys::Extended(73)},
        {true, KEY_NPAGE, Keys::Extended(81)},
        {true, KEY_IC, Keys::Extended(82)},
        {true, KEY_DC, Keys::Extended(83)},
        {true, KEY_BACKSPACE, "\b"},
        {true, KEY_ENTER, "\r"},
        {true, KEY_MOUSE, ""},
        {false, 127, "\b"},
        {false, 8, "\b"},
        {false, 13, "\r"},
        {false, 10, "\r"},
        {false, 27, "\x1b"},
        {false, 'q', "q"},
        {false, 0xE4, "\x84"},    // a umlaut typed on a UTF-8 terminal
        {false, 0x00B0, "\xf8"},  // degree sign
        {false, 0x20AC, ""},      // the euro sign has no PC code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeTerminalKey(c.isKeyCode, c.value), c.key) << c.value;
    }
}

TEST(Cp437, FrameAndBlockCharactersShowAsUnicodeOrAsciiStandIns) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
        char ascii;
    };
    const Case cases[] = {
        {196, U'\u2500', '-'}, {205, U'\u2550', '-'}, {179, U'\u2502', '|'}, {186, U'\u2551', '|'},
        {201, U'\u2554', '+'}, {217, U'\u2518', '+'}, {219, U'\u2588', '#'}, {221, U'\u258C', '#'},
        {222, U'\u2590', '#'}, {'A', U'A', 'A'},      {132, U'\u00E4', '?'}, {0, U' ', ' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
        EXPECT_EQ(Cp437ToAscii(c.byte), c.ascii) << int(c.byte);
    }
    // Every printable byte reads back from its glyph.
    for (int byte = 128; byte < 256; ++byte) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
    }
    // The blank also ends the hex escape, which would otherwise take in the A as a further digit.
    EXPECT_EQ(Cp437ToUtf8("\xc9\xcd A"), "\u2554\u2550 A");
}

}  // namespace
}  // namespace tav
