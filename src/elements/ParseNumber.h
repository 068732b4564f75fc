#pragma once

#include <string_view>

namespace tav {

// Text to number as the element readers (and VAL) read it: blanks, tabs, CR
// and LF are skipped anywhere; an optional sign, digits with at most one
// point, an optional exponent (E or D in either case, sign, digits); the
// first character that cannot continue the number ends it; no number is 0.
double ParseNumber(std::string_view text);

}  // namespace tav
