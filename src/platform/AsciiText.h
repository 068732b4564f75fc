#pragma once
// Letter case as the DOS upper-casing did it: only a-z change; CP437 letters
// and the bytes of UTF-8 stay as they are, whatever the locale.

#include <string>

namespace tav {

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string text) {
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

}  // namespace tav
