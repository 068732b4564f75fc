/*
 * Translates one curses read into the program's key strings. Key codes and characters take
 * separate branches because their numbers overlap: 259 is KEY_UP as a key code but U+0103 as a
 * character.
 */
#include "platform/Keyboard.h"

#include <curses.h>

#include "platform/Cp437.h"
#include "platform/Platform.h"

namespace tav {

std::string DecodeTerminalKey(bool isKeyCode, unsigned int value) {
    if (isKeyCode) {
        const int code = static_cast<int>(value);
        // Scan codes for F1 to F10 are consecutive: F5 gives 59 + 4 = 63. F11 and F12 lie outside
        // that run and need their own lines.
        if (code >= KEY_F(1) && code <= KEY_F(10)) return Keys::Extended(59 + code - KEY_F(1));
        if (code == KEY_F(11)) return Keys::Extended(133);
        if (code == KEY_F(12)) return Keys::Extended(134);
        switch (code) {
            case KEY_UP:
                return Keys::Up;
            case KEY_DOWN:
                return Keys::Down;
            case KEY_LEFT:
                return Keys::Left;
            case KEY_RIGHT:
                return Keys::Right;
            case KEY_HOME:
                return Keys::Extended(71);
            case KEY_END:
                return Keys::Extended(79);
            case KEY_PPAGE:
                return Keys::Extended(73);
            case KEY_NPAGE:
                return Keys::Extended(81);
            case KEY_IC:
                return Keys::Extended(82);
            case KEY_DC:
                return Keys::Extended(83);
            case KEY_BACKSPACE:
                return Keys::Backspace;
            case KEY_ENTER:
                return Keys::Enter;
            default:
                return "";
        }
    }
    // Terminals send Backspace as DEL (127) or ^H, Enter as CR or LF.
    if (value == 127 || value == 8) return Keys::Backspace;
    // Must precede the plain ASCII case, which would pass LF through as "\n", unequal to
    // Keys::Enter.
    if (value == 10 || value == 13) return Keys::Enter;
    if (value < 128) return std::string(1, static_cast<char>(value));
    const int byte = UnicodeToCp437(static_cast<char32_t>(value));
    // A negative result means no code page 437 byte, so the character is dropped as if no key
    // came.
    return byte < 0 ? "" : std::string(1, static_cast<char>(byte));
}

}  // namespace tav
