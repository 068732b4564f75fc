/*
 * Reads a number from loosely written text in one forward scan, gathering the significant digits
 * and a decimal exponent separately. The two are then joined into one normalised literal, so that
 * std::from_chars does the rounding. Values too large saturate at DBL_MAX with their sign, and
 * values too small become 0.
 */
#include "elements/ParseNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace tav {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents are held saturated far beyond any double's range, so no text,
// however long, can overflow the counter.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

}  // namespace

double ParseNumber(std::string_view text) {
    std::size_t i = 0;
    // Leaves i on the character it returns, so text[i] is valid after a digit test; the '\0' at
    // the end matches no branch and stops each loop.
    auto peek = [&]() -> char {
        while (i < text.size() && IsSkipped(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };

    bool negative = false;
    if (char c = peek(); c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }

    // Significant digits without leading zeros; decimalExponent places the
    // point so that the value is 0.<digits> * 10^decimalExponent.
    std::string digits;
    std::int64_t decimalExponent = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (;;) {
        char c = peek();
        if (IsDigit(c)) {
            sawDigit = true;
            // "0.0012" gives digits "12" and exponent -2; "120.5" gives "1205" and 3.
            if (c == '0' && digits.empty()) {
                if (sawPoint) --decimalExponent;
            } else {
                digits.push_back(c);
                if (!sawPoint && decimalExponent < kExponentLimit) ++decimalExponent;
            }
            ++i;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            ++i;
        } else {
            break;
        }
    }
    if (!sawDigit) return 0.0;

    if (char c = peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        ++i;
        bool expNegative = false;
        if (char s = peek(); s == '+' || s == '-') {
            expNegative = s == '-';
            ++i;
        }
        std::int64_t exponent = 0;
        while (IsDigit(peek())) {
            // Testing before multiplying keeps the exponent below 10^10, well within 64 bits.
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        decimalExponent += expNegative ? -exponent : exponent;
    }

    // Only zeros were read, so the exponent is irrelevant, and "-0" gives plain 0.
    if (digits.empty()) return 0.0;
    const double huge = negative ? -DBL_MAX : DBL_MAX;
    // Beyond the range of a double: saturate rather than produce infinity.
    if (decimalExponent > DBL_MAX_10_EXP + 1) return huge;
    if (decimalExponent < DBL_MIN_10_EXP - DBL_DIG - 10) return 0.0;

    std::string normal = "0." + digits + "e" + std::to_string(decimalExponent);
    double value = 0.0;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    (void)end;
    // from_chars leaves value untouched here, so the exponent's sign tells overflow (0.2e309) from
    // underflow.
    if (error == std::errc::result_out_of_range) return decimalExponent > 0 ? huge : 0.0;
    if (!std::isfinite(value)) return huge;
    return negative ? -value : value;
}

}  // namespace tav
