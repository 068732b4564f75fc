/*
 * Parses the texts of option values: numbers, locations, locators and start times, and words the
 * refusals. The parsers return nothing for bad input and give no reason, so DecimalRefusal and
 * LocatorRefusal look at the text again to find what to say. The C library's number readers accept
 * more than these options do, so the characters are checked as well as the value. Times are cut
 * into fixed columns, checked for range field by field and then against the calendar.
 */
#include "companion/OptionValues.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "companion/ErrorWords.h"
#include "core/Maidenhead.h"
#include "platform/AsciiText.h"

namespace tav {

namespace {

bool AllDigits(const std::string& text) {
    // An empty text has no wrong character, so it needs its own refusal.
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A decimal number, compared in single precision as the settings hold it.
std::optional<float> ParseSingle(const std::string& text, float low, float high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // errno was cleared before strtod, so a nonzero value here means the number was out of range.
    // The end test refuses trailing characters.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    for (char c : text) {
        // strtod also reads "0x1p3", "inf" and exponents; a location is plain decimals.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') {
            return std::nullopt;
        }
    }
    // Rounding comes before the range test, so 90.000001 becomes 90.0f and is accepted as a
    // latitude.
    const float single = static_cast<float>(value);
    if (single < low || single > high) return std::nullopt;
    return single;
}

}  // namespace

// A whole number in [low, high], with an optional sign; nothing else may follow.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    const std::string digits =
        (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
    // The sign is not counted, so "-1234" passes and "12345" does not. The limit also keeps atoi
    // from overflowing.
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
    // At least one digit is needed, so "-.5" is read as -0.5 while "." and "-" are refused. After
    // these checks strtod takes the whole text, and its end need not be tested.
    if (digits == 0 || points > 1) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

std::optional<Qth> ParseQth(const std::string& text) {
    // Splits at the first slash, longitude before latitude. A second slash ends up in the latitude
    // text and is refused there.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    auto longitude = ParseSingle(text.substr(0, slash), -180.0f, 360.0f);
    const auto latitude = ParseSingle(text.substr(slash + 1), -90.0f, 90.0f);
    if (!longitude || !latitude) return std::nullopt;
    // The settings hold 0 to 360 east, as the locator stores a west longitude.
    if (*longitude < 0.0f) longitude = *longitude + 360.0f;
    // This comes after the shift because the sum can round up: -0.000001 plus 360 is 360.0f in
    // single precision, which has to become 0.
    if (*longitude >= 360.0f) longitude = 0.0f;
    return Qth{*longitude, *latitude};
}

std::optional<Qth> ParseLocator(const std::string& text) {
    const LocatorValue value = DecodeLocatorText(AsciiUpper(text));
    if (!value.valid) return std::nullopt;
    return value.qth;
}

namespace {

// A date and time that the fields hold; 31-02 would otherwise run on into March.
std::optional<CivilTime> CheckedTime(std::optional<int> year, std::optional<int> month,
                                     std::optional<int> day, std::optional<int> hour,
                                     std::optional<int> minute, std::optional<int> second) {
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // The day is checked once month and year are known to be present: 29-02-2024 passes and
    // 29-02-2023 does not.
    if (*day > DaysInMonth(*month, *year)) return std::nullopt;
    return CivilTime{*year, *month, *day, *hour, *minute, *second};
}

// The digits of text[at, at + length) as a number in [low, high]: no sign, no blank.
std::optional<int> Field(const std::string& text, std::size_t at, std::size_t length, int low,
                         int high) {
    const std::string digits = text.substr(at, length);
    // AllDigits goes first because ParseInt would accept a sign, letting "+5" pass as a two-digit
    // field.
    return AllDigits(digits) ? ParseInt(digits, low, high) : std::nullopt;
}

// A '.' in the pattern matches any character. The text must be at least as long as the pattern,
// which the callers check beforehand.
bool SeparatorsAt(const std::string& text, const char* pattern) {
    for (std::size_t i = 0; pattern[i] != '\0'; ++i) {
        if (pattern[i] != '.' && text[i] != pattern[i]) return false;
    }
    return true;
}

// YYYY-MM-DDThh:mm:ss and Z or an offset +hh:mm / -hh:mm, as UTC.
std::optional<StartMoment> ParseIsoMoment(const std::string& text) {
    // Twenty characters are the 19 of date and time plus at least a "Z", so the zone text below is
    // never empty.
    if (text.size() < 20 || !SeparatorsAt(text, "....-..-.....:..:..")) return std::nullopt;
    if (text[10] != 'T' && text[10] != 't') return std::nullopt;
    int offsetMinutes = 0;
    const std::string zone = text.substr(19);
    if (zone != "Z" && zone != "z") {
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
            return std::nullopt;
        }
        const auto hours = Field(zone, 1, 2, 0, 14);
        const auto minutes = Field(zone, 4, 2, 0, 59);
        if (!hours || !minutes) return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -210.
        offsetMinutes = (zone[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
    }
    // The local year may lie a day outside the years the UTC one must keep to.
    const auto local = CheckedTime(Field(text, 0, 4, 1984, 2100), Field(text, 5, 2, 1, 12),
                                   Field(text, 8, 2, 1, 31), Field(text, 11, 2, 0, 23),
                                   Field(text, 14, 2, 0, 59), Field(text, 17, 2, 0, 59));
    if (!local) return std::nullopt;
    // Local time is ahead of UTC by the offset, so the offset is subtracted:
    // 2024-01-01T00:30:00+02:00 becomes 2023-12-31 22:30:00.
    const CivilTime utc = CivilTimeOf(SecondsOf(*local) - 60LL * offsetMinutes);
    // The limit applies to the UTC year, so 2100-01-01T00:30:00+01:00 is accepted as 2099-12-31
    // 23:30:00.
    if (utc.year < 1985 || utc.year > 2099) return std::nullopt;
    return StartMoment{utc, true};
}

}  // namespace

std::optional<StartMoment> ParseStartText(const std::string& text) {
    // Length alone separates the two forms, as the ISO one needs at least 20 characters. An ISO
    // time without a zone has 19 and fails the separator check below.
    if (text.size() != 19) return ParseIsoMoment(text);
    // DD-MM-YYYY hh:mm:ss, exactly 19 characters.
    if (!SeparatorsAt(text, "..-..-.... ..:..:..")) return std::nullopt;
    const auto time = CheckedTime(Field(text, 6, 4, 1985, 2099), Field(text, 3, 2, 1, 12),
                                  Field(text, 0, 2, 1, 31), Field(text, 11, 2, 0, 23),
                                  Field(text, 14, 2, 0, 59), Field(text, 17, 2, 0, 59));
    if (!time) return std::nullopt;
    // The fields are kept as written, with false where the ISO form, already converted to UTC,
    // gives true.
    return StartMoment{*time, false};
}

std::string DecimalRefusal(const std::string& name, const std::string& text,
                           const std::string& range) {
    const std::string said = name + " is " + range;
    bool plain = !text.empty();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        plain = plain && (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
                          ((c == '-' || c == '+') && i == 0));
    }
    // A text in plain characters needs only the range. "3e5" goes on to the hint about plain
    // decimals, and "abc" ends as no number.
    if (plain) return said;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // 3e5 is a number, only not one written as these options take it.
    if (!text.empty() && *end == '\0' && std::isfinite(value)) {
        return said + ", in plain decimals (digits and one point): " + Echoed(text) +
               " is written otherwise";
    }
    return said + ": " + Echoed(text) + " is no number";
}

// Names the first pair with a wrong character, or returns an empty string when the length is wrong
// or no pair is at fault.
std::string LocatorPairFault(const std::string& text) {
    const std::string upper = AsciiUpper(text);
    if (upper.size() != 2 && upper.size() != 4 && upper.size() != 6) return "";
    // The pairs as the locator reads them: field, square, subsquare.
    static const char* const kPairs[] = {"field", "square", "subsquare"};
    static const char* const kRanges[] = {"letters A to R", "digits 0 to 9", "letters A to X"};
    static const char kLow[] = {'A', '0', 'A'}, kHigh[] = {'R', '9', 'X'};
    for (std::size_t i = 0; i < upper.size(); ++i) {
        // Characters 0 and 1 are pair 0, 2 and 3 pair 1, 4 and 5 pair 2. In "JO6A" the A at index
        // 3 is above '9', so the square is named.
        const std::size_t pair = i / 2;
        if (upper[i] < kLow[pair] || upper[i] > kHigh[pair]) {
            return std::string("the ") + kPairs[pair] + " is two " + kRanges[pair];
        }
    }
    return "";
}

std::string LocatorRefusal(const std::string& name, const std::string& text) {
    const std::string fault = LocatorPairFault(text);
    // With no faulty pair to name, the message states the permitted lengths, so this is meant for
    // a text already refused.
    if (fault.empty()) return name + " is a 2-, 4- or 6-character locator";
    return name + " " + Echoed(text) + ": " + fault;
}

const OrbitModelKind* ParseModelName(const std::string& text) { return OrbitModelNamed(text); }

}  // namespace tav
