#include "platform/NumberReader.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tav {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents are held saturated far beyond any double's range, so no text,
// however long, can overflow the counter.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

// Walks the text as the mode allows: Field skips its blanks before every
// character, SettingsLine only before the first.
class Cursor {
public:
    Cursor(std::string_view text, NumberMode mode)
        : text(text), anywhere(mode == NumberMode::Field) {
        SkipBlanks();
    }
    char Peek() {
        if (anywhere) SkipBlanks();
        return i < text.size() ? text[i] : '\0';
    }
    void Next() { ++i; }

private:
    void SkipBlanks() {
        while (i < text.size() && IsBlank(text[i])) ++i;
    }
    bool IsBlank(char c) const {
        return c == ' ' || c == '\t' || (anywhere && (c == '\r' || c == '\n'));
    }

    std::string_view text;
    bool anywhere;
    std::size_t i = 0;
};

}  // namespace

double ReadNumber(std::string_view text, NumberMode mode) {
    Cursor cursor(text, mode);

    bool negative = false;
    if (const char c = cursor.Peek(); c == '+' || c == '-') {
        negative = c == '-';
        cursor.Next();
    }

    // Significant digits without leading zeros; decimalExponent places the
    // point so that the value is 0.<digits> * 10^decimalExponent.
    std::string digits;
    std::int64_t decimalExponent = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (;;) {
        const char c = cursor.Peek();
        if (IsDigit(c)) {
            sawDigit = true;
            if (c == '0' && digits.empty()) {
                if (sawPoint) --decimalExponent;
            } else {
                digits.push_back(c);
                if (!sawPoint && decimalExponent < kExponentLimit) ++decimalExponent;
            }
            cursor.Next();
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            cursor.Next();
        } else {
            break;
        }
    }
    if (!sawDigit) return 0.0;

    // BASIC writes the exponent of a double with D; both letters read back.
    // A letter without exponent digits adds nothing.
    if (const char c = cursor.Peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        cursor.Next();
        bool expNegative = false;
        if (const char s = cursor.Peek(); s == '+' || s == '-') {
            expNegative = s == '-';
            cursor.Next();
        }
        std::int64_t exponent = 0;
        for (char d = cursor.Peek(); IsDigit(d); d = cursor.Peek()) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (d - '0');
            cursor.Next();
        }
        decimalExponent += expNegative ? -exponent : exponent;
    }

    const bool settings = mode == NumberMode::SettingsLine;
    const double zero = settings && negative ? -0.0 : 0.0;
    const double beyond = settings ? std::numeric_limits<double>::infinity() : DBL_MAX;
    const double huge = negative ? -beyond : beyond;
    if (digits.empty()) return zero;
    if (decimalExponent > DBL_MAX_10_EXP + 1) return huge;
    if (decimalExponent < DBL_MIN_10_EXP - DBL_DIG - 10) return zero;

    const std::string normal = "0." + digits + "e" + std::to_string(decimalExponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) return decimalExponent > 0 ? huge : zero;
    if (!std::isfinite(value)) return huge;
    return negative ? -value : value;
}

}  // namespace tav
