#pragma once
// How a screen cell's attribute byte (foreground 0-15, background 0-7, blink
// in bit 7) is drawn on a curses terminal.

#include <curses.h>

#include <cstdint>

namespace tav {

struct TerminalLook {
    attr_t attrs = A_NORMAL;  // A_BLINK, A_BOLD, A_REVERSE
    // The curses colours of the cell's colour pair; unused without colours.
    short foreground = COLOR_WHITE;
    short background = COLOR_BLACK;
};

// With colours, the eight DOS colours map to the curses ones; bright
// foregrounds (8-15) take curses colours 8-15 where the terminal has sixteen,
// else bold. Without colours, a background brighter than the foreground is
// reverse video and a bright foreground bold.
TerminalLook LookOfAttribute(std::uint8_t attribute, bool colours, bool brightColours);

}  // namespace tav
