#include <gtest/gtest.h>

#include "platform/TerminalLook.h"

namespace tav {
namespace {

// The sixteen DOS colours in curses order: black, blue, green, cyan, red,
// magenta, brown (yellow), light grey (white), then their bright forms.
constexpr short kCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

TEST(TerminalLook, SixteenColoursOnATerminalWithSixteen) {
    for (int colour = 0; colour < 16; ++colour) {
        const TerminalLook look =
            LookOfAttribute(static_cast<std::uint8_t>(colour | 0x10), true, true);
        EXPECT_EQ(look.foreground, kCurses[colour & 7] + (colour >= 8 ? 8 : 0)) << colour;
        EXPECT_EQ(look.background, COLOR_BLUE) << colour;
        EXPECT_EQ(look.attrs, A_NORMAL) << colour;
    }
    for (int background = 0; background < 8; ++background) {
        const auto attribute = static_cast<std::uint8_t>(background << 4 | 7);
        EXPECT_EQ(LookOfAttribute(attribute, true, true).background, kCurses[background]);
    }
}

TEST(TerminalLook, BrightForegroundIsBoldWithEightColours) {
    const TerminalLook yellow = LookOfAttribute(0x1E, true, false);
    EXPECT_EQ(yellow.foreground, COLOR_YELLOW);
    EXPECT_EQ(yellow.background, COLOR_BLUE);
    EXPECT_EQ(yellow.attrs, A_BOLD);
    EXPECT_EQ(LookOfAttribute(0x17, true, false).attrs, A_NORMAL);
}

TEST(TerminalLook, BlinkIsBitSevenWithOrWithoutColours) {
    EXPECT_EQ(LookOfAttribute(0x87, true, true).attrs, A_BLINK);
    EXPECT_EQ(LookOfAttribute(0x8F, true, false).attrs, A_BLINK | A_BOLD);
    EXPECT_EQ(LookOfAttribute(0x87, false, false).attrs, A_BLINK);
}

TEST(TerminalLook, WithoutColoursBrightnessBecomesReverseAndBold) {
    const struct {
        std::uint8_t attribute;
        attr_t attrs;
    } cases[] = {
        {0x07, A_NORMAL},            // grey on black
        {0x70, A_REVERSE},           // black on grey: the bar of a chosen entry
        {0x17, A_NORMAL},            // grey on blue: the background is darker
        {0x71, A_REVERSE},           // blue on grey
        {0x0F, A_BOLD},              // white on black
        {0x79, A_REVERSE | A_BOLD},  // light blue on grey
        {0x44, A_NORMAL},            // red on red: not brighter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LookOfAttribute(c.attribute, false, false).attrs, c.attrs) << int(c.attribute);
    }
}

}  // namespace
}  // namespace tav
