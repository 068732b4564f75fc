/*
 * Turns the text of command-line options into numbers, dates and places, accepting a value only
 * when the entire text fits. A refusal is an empty optional, with no message, so the caller has to
 * word the error. The integer and single-precision helpers carry the range checks, and the date
 * and place parsers cut their text into pieces and hand each piece to them.
 */
#include "batch/OptionValues.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/AsciiText.h"
#include "tools/Location.h"

namespace tav {

namespace {

// False for empty text, which is how ParseInt refuses a lone sign: "-" leaves no digits behind it.
bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A decimal number, compared in single precision as the settings hold it.
std::optional<float> ParseSingle(const std::string& text, float low, float high) {
    // strtod consumes nothing from empty text and leaves end on the terminator, so without this
    // test "" would read as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    for (char c : text) {
        // strtod also reads "0x1p3", "inf" and exponents; a location is plain decimals.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') {
            return std::nullopt;
        }
    }
    // The range is tested after narrowing, so a value that rounds onto a bound passes: 360.000001
    // becomes 360.0f and is accepted.
    const float single = static_cast<float>(value);
    if (single < low || single > high) return std::nullopt;
    return single;
}

}  // namespace

// A whole number in [low, high], with an optional sign; nothing else may follow.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    const std::string digits =
        (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
    // Four digits at most keeps atoi far from overflow. Leading zeros count towards the four, so
    // "0012" gives 12 and "00012" is refused.
    if (!AllDigits(digits) || digits.size() > 4) return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(const std::string& text, double low, double high) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    int points = 0, digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else if (!((c == '-' || c == '+') && i == 0)) {
            return std::nullopt;
        }
    }
    // A digit is required because "-." passes the character loop; "-.5" has one digit and one
    // point and gives -0.5.
    if (digits == 0 || points > 1) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

std::optional<Qth> ParseQth(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    auto longitude = ParseSingle(text.substr(0, slash), -180.0f, 360.0f);
    const auto latitude = ParseSingle(text.substr(slash + 1), -90.0f, 90.0f);
    if (!longitude || !latitude) return std::nullopt;
    // The settings hold 0 to 360 east, as the locator stores a west longitude.
    if (*longitude < 0.0f) longitude = *longitude + 360.0f;
    // Keeps the result below 360. It catches 360 itself and also a tiny west value: -0.000001 +
    // 360 rounds to 360.0f in single precision.
    if (*longitude >= 360.0f) longitude = 0.0f;
    return Qth{*longitude, *latitude};
}

std::optional<Qth> ParseLocator(const std::string& text) {
    const LocatorValue value = DecodeLocatorText(AsciiUpper(text));
    if (!value.valid) return std::nullopt;
    return value.qth;
}

std::optional<CivilTime> ParseStartText(const std::string& text) {
    // DD-MM-YYYY hh:mm:ss, exactly 19 characters.
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // The fields are digits only: no sign, no blank.
    auto field = [&](std::size_t at, std::size_t length, int low, int high) {
        const std::string digits = text.substr(at, length);
        // The digits test comes first because ParseInt alone would take "+5" as a valid
        // two-character day.
        return AllDigits(digits) ? ParseInt(digits, low, high) : std::nullopt;
    };
    const auto day = field(0, 2, 1, 31);
    const auto month = field(3, 2, 1, 12);
    const auto year = field(6, 4, 1985, 2099);
    const auto hour = field(11, 2, 0, 23);
    const auto minute = field(14, 2, 0, 59);
    const auto second = field(17, 2, 0, 59);
    // All six fields must hold a value before the day check below dereferences them.
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // 31-02 would otherwise run on into March.
    if (*day > DaysInMonth(*month, *year)) return std::nullopt;
    return CivilTime{*year, *month, *day, *hour, *minute, *second};
}

const OrbitModelKind* ParseModelName(const std::string& text) { return OrbitModelNamed(text); }

}  // namespace tav
