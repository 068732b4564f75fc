#pragma once
// Terminal keys as the program reads them: "" for none, one byte, or 0 and
// the PC scan code for function and cursor keys.

#include <string>

namespace tav {

// One result of the terminal's wide-character read: isKeyCode tells a
// function-key code from a typed character. Keys the PC keyboard has no code
// for give "".
std::string DecodeTerminalKey(bool isKeyCode, unsigned int value);

}  // namespace tav
