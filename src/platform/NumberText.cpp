#include "platform/NumberText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tav {

namespace {

// A number as significant digits (no trailing zeros, at least one digit)
// and the decimal exponent of the first digit: value = d.ddd * 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Splits "d.dddde+xx" as printed by %.*e.
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The shortest decimal of at most maxDigits significant digits that reads
// back as the same value, so 6.042f prints as 6.042 and not as the
// 6.0419998 its binary value would give; values that need more digits are
// rounded to maxDigits. The digits are the value correctly rounded at that
// length: where the shortest form is not the nearest one (a power of two
// has a narrower gap below it) the nearest is taken, or one digit more.
template <typename T>
Decimal Shortest(T value, int maxDigits) {
    char text[64];
    char* const last = text + sizeof text - 1;
    std::to_chars_result result = std::to_chars(text, last, value, std::chars_format::scientific);
    int shortestDigits = 0;
    for (const char* p = text; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') ++shortestDigits;
    }
    // Past maxDigits (or when no length up to it reads back) the last form
    // made is the one of maxDigits digits.
    const int first = std::min(shortestDigits, maxDigits);
    for (int precision = first; precision <= maxDigits; ++precision) {
        result = std::to_chars(text, last, value, std::chars_format::scientific, precision - 1);
        T back{};
        std::from_chars(text, result.ptr, back);
        if (back == value) break;
    }
    *result.ptr = '\0';
    return FromScientific(text);
}

// Overflowed orbit arithmetic must not crash the output: shown as text.
std::string NotFinite(double value) {
    if (std::isnan(value)) return " nan ";
    return value < 0 ? "-inf " : " inf ";
}

// PRINT's layout: plain notation while the value fits in maxDigits digits
// and is at least .01, exponent form otherwise ("1E-03", "1.5D+20").
std::string PlainForm(const Decimal& d, int maxDigits, char exponentLetter) {
    std::string text = d.negative ? "-" : " ";
    if (d.digits == "0") return text + "0 ";
    const int digitCount = static_cast<int>(d.digits.size());
    if (d.exponent >= maxDigits || d.exponent < -2) {
        text += d.digits.substr(0, 1);
        if (digitCount > 1) text += "." + d.digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "%c%c%02d", exponentLetter,
                      d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        return text + exponentText + " ";
    }
    if (d.exponent < 0) {
        // No zero before the point: ".5", "-.25", ".03".
        text += "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (digitCount <= d.exponent + 1) {
        text += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - digitCount), '0');
    } else {
        const auto integerDigits = static_cast<std::size_t>(d.exponent + 1);
        text += d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
    }
    return text + " ";
}

// Rounds the decimal digits of a value half away from zero at `decimals`
// places after the point; returns the integer digits ("" for zero) and the
// fraction digits (exactly `decimals` of them).
void RoundDecimal(const Decimal& d, int decimals, std::string& integerPart,
                  std::string& fractionPart) {
    // All digits as a fixed string with the point after position pointAt.
    std::string all = d.digits;
    int pointAt = d.exponent + 1;
    if (pointAt <= 0) {
        all.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
        pointAt = 1;
    }
    const int needed = pointAt + decimals;
    if (static_cast<int>(all.size()) < needed + 1) {
        all.append(static_cast<std::size_t>(needed + 1 - static_cast<int>(all.size())), '0');
    }
    const bool roundUp = all[static_cast<std::size_t>(needed)] >= '5';
    all.resize(static_cast<std::size_t>(needed));
    if (roundUp) {
        int i = needed - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(0, 1, '1');
            ++pointAt;
        }
    }
    integerPart = all.substr(0, static_cast<std::size_t>(pointAt));
    fractionPart = all.substr(static_cast<std::size_t>(pointAt));
    const auto firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "" : integerPart.substr(firstNonZero);
}

std::string Using(const std::string& field, const Decimal& d) {
    const auto point = field.find('.');
    int integerPositions = 0;
    int decimals = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '#') continue;
        if (point != std::string::npos && i > point) {
            ++decimals;
        } else {
            ++integerPositions;
        }
    }
    assert(integerPositions + decimals > 0);

    std::string integerPart;
    std::string fractionPart;
    if (d.digits == "0") {
        fractionPart.assign(static_cast<std::size_t>(decimals), '0');
    } else {
        RoundDecimal(d, decimals, integerPart, fractionPart);
    }
    // The sign is decided by the value, before rounding, as BASIC did.
    const std::string sign = d.negative && d.digits != "0" ? "-" : "";
    std::string body = sign + (integerPart.empty() ? "0" : integerPart);
    // A lone zero before the point gives way when the field has no room.
    if (static_cast<int>(body.size()) > integerPositions && integerPart.empty()) body = sign;
    std::string text = body;
    if (point != std::string::npos) text += "." + fractionPart;
    if (static_cast<int>(body.size()) > integerPositions) return "%" + text;
    return std::string(static_cast<std::size_t>(integerPositions) - body.size(), ' ') + text;
}

// A "###"-style field (no point) for a value that is not near a half: the
// nearest whole number is what the decimal rounding gives too, so the rows of
// a long listing need no decimal conversion each. Near a half, or for a sign
// or an overflow, the full rounding decides. The full path rounds a decimal
// form of significantDigits digits, which can differ from the binary value by
// half a unit of its last digit: below `limit` that is under kNearHalf, so
// both sides of the half agree. (A single of 123456.45 prints as 123456.5 and
// rounds up, while its binary value, 123456.453125, would round down.)
constexpr double kNearHalf = 1e-3;

bool WholeFieldQuick(const std::string& field, double value, double limit, std::string& text) {
    if (field.find_first_not_of('#') != std::string::npos) return false;
    if (!(value >= 0.0 && value < limit)) return false;
    const double fraction = value - std::floor(value);
    if (std::fabs(fraction - 0.5) <= kNearHalf) return false;
    text = std::to_string(static_cast<long>(std::floor(value + 0.5)));
    if (text.size() > field.size()) return false;
    text.insert(0, field.size() - text.size(), ' ');
    return true;
}

// Seven digits: half a unit of the last is at most 0.0005 below 10^4.
constexpr double kSingleQuickLimit = 1e4;
// Fifteen digits: at most 0.0000005 below 10^9.
constexpr double kDoubleQuickLimit = 1e9;

}  // namespace

std::string BasicNumber(float value) {
    if (value == 0.0f) return " 0 ";
    if (!std::isfinite(value)) return NotFinite(value);
    return PlainForm(Shortest(value, 7), 7, 'E');
}

std::string BasicNumber(double value) {
    if (value == 0.0) return " 0 ";
    if (!std::isfinite(value)) return NotFinite(value);
    return PlainForm(Shortest(value, 16), 16, 'D');
}

std::string BasicNumber(long value) { return BasicStr(value) + " "; }

std::string TwoDigits(int value) {
    const int d = (value % 100 + 100) % 100;
    return {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
}

std::string BasicStr(long value) {
    char text[32];
    std::snprintf(text, sizeof text, value < 0 ? "%ld" : " %ld", value);
    return text;
}

std::string FormatUsing(const std::string& field, double value) {
    // Fifteen digits take away the binary noise of double arithmetic
    // (359.96 stays 359.96) before the rounding at the field's decimals.
    std::string quick;
    if (WholeFieldQuick(field, value, kDoubleQuickLimit, quick)) return quick;
    if (value == 0.0) return Using(field, Decimal{false, "0", 0});
    if (!std::isfinite(value)) return "%" + NotFinite(value).substr(0, 4);
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    return Using(field, FromScientific(text));
}

std::string FormatUsing(const std::string& field, float value) {
    // A single is rounded from its seven-digit decimal form.
    std::string quick;
    if (WholeFieldQuick(field, value, kSingleQuickLimit, quick)) return quick;
    if (!std::isfinite(value)) return FormatUsing(field, static_cast<double>(value));
    if (value == 0.0f) return Using(field, Decimal{false, "0", 0});
    return Using(field, Shortest(value, 7));
}

long RoundedWhole(float value) {
    if (!std::isfinite(value) || value == 0.0f) return 0;
    // Beyond a long's digits the single is whole already.
    if (std::fabs(value) >= 1e18f) return static_cast<long>(value);
    std::string integerPart;
    std::string fractionPart;
    const Decimal d = Shortest(value, 7);
    RoundDecimal(d, 0, integerPart, fractionPart);
    const long magnitude = integerPart.empty() ? 0 : std::stol(integerPart);
    return d.negative ? -magnitude : magnitude;
}

std::string FormatUsing(const std::string& field, long value) {
    if (value == 0) return Using(field, Decimal{false, "0", 0});
    Decimal d;
    d.negative = value < 0;
    const unsigned long magnitude =
        d.negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return Using(field, d);
}

namespace {

// Room for the widest double (309 digits), a sign, a point and 60 decimals.
constexpr int kMostDecimals = 60;
constexpr std::size_t kFixedRoom = 400;

std::size_t FixedInto(char* text, double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    // to_chars rounds the exact binary value as printf does, and writes nan, -nan, inf and
    // -inf as it does, so the bytes agree.
    const std::to_chars_result result =
        std::to_chars(text, text + kFixedRoom, value, std::chars_format::fixed, decimals);
    return static_cast<std::size_t>(result.ptr - text);
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
    char text[kFixedRoom];
    out.append(text, FixedInto(text, value, decimals));
}

std::string FixedText(double value, int decimals) {
    char text[kFixedRoom];
    return std::string(text, FixedInto(text, value, decimals));
}

std::string FixedText(double value, int decimals, int width) {
    char text[kFixedRoom];
    const std::size_t length = FixedInto(text, value, decimals);
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > length
                                ? static_cast<std::size_t>(width) - length
                                : 0;
    std::string out(pad, ' ');
    out.append(text, length);
    return out;
}

double FixedValue(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    char text[kFixedRoom];
    const std::size_t length = FixedInto(text, value, decimals);
    double back = 0.0;
    std::from_chars(text, text + length, back);
    return back;
}

void AppendPadded(std::string& out, long long value, int width) {
    char digits[24];
    // The magnitude as unsigned, so the most negative value has one too.
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, magnitude);
    const auto count = static_cast<int>(result.ptr - digits);
    if (value < 0) {
        out += '-';
        --width;
    }
    if (width > count) out.append(static_cast<std::size_t>(width - count), '0');
    out.append(digits, static_cast<std::size_t>(count));
}

}  // namespace tav
