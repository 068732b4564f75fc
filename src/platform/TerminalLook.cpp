/*
 * Splits an attribute byte into blink, background and foreground and turns them into curses
 * attributes, plus two curses colours when colours are available.
 */
#include "platform/TerminalLook.h"

#include <array>

namespace tav {

namespace {

// The DOS colour numbers in the terminal's colour order.
constexpr std::array<short, 8> kDosToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

}  // namespace

TerminalLook LookOfAttribute(std::uint8_t attribute, bool colours, bool brightColours) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    TerminalLook look;
    if (attribute & 0x80) look.attrs |= A_BLINK;
    if (!colours) {
        // The bright bit stays out of the comparison: 0x78 compares 7 with 0 and is reversed, 0x07
        // is not.
        if (background > (foreground & 7)) look.attrs |= A_REVERSE;
        if (foreground >= 8) look.attrs |= A_BOLD;
        return look;
    }
    look.foreground = kDosToCurses[foreground & 7];
    look.background = kDosToCurses[background];
    if (foreground >= 8) {
        if (brightColours) {
            // For 0x1E, foreground 14 takes table entry 6, yellow (3), and becomes 11.
            look.foreground = static_cast<short>(look.foreground + 8);
        } else {
            look.attrs |= A_BOLD;
        }
    }
    return look;
}

}  // namespace tav
