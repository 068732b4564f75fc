#pragma once
// Text to number, the one reader behind the settings file, the element
// files and the typed location values.

#include <string_view>

namespace tav {

enum class NumberMode {
    // A line of the settings file: blanks and tabs before the number only; an
    // optional sign, digits with at most one point and an optional exponent
    // (E or D in either case, sign, digits), all without blanks between them.
    // A value beyond the range of a double is infinite (the loader refuses it
    // as an overflow), a value too small for one is zero with its sign.
    SettingsLine,
    // An element field or a typed value, read as VAL reads it: blanks, tabs,
    // CR and LF are skipped anywhere, also inside the number and its exponent.
    // Beyond the range of a double the value saturates at the largest double;
    // a zero is always +0.
    Field,
};

// The first character that cannot continue the number ends it; text without
// a digit before that is 0.
double ReadNumber(std::string_view text, NumberMode mode);

}  // namespace tav
