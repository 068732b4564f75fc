#include "elements/OmmFields.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "elements/CatalogNumber.h"
#include "platform/NumberReader.h"

namespace tav {

namespace {

constexpr std::array<std::string_view, kOmmKeyCount> kKeywords = {
    "OBJECT_NAME",     "EPOCH",          "MEAN_MOTION",       "ECCENTRICITY",
    "INCLINATION",     "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "MEAN_MOTION_DOT", "REV_AT_EPOCH",   "NORAD_CAT_ID",      "BSTAR"};

// Beyond these the two-digit year of the stored epoch means another century.
constexpr int kFirstYear = 1957;
constexpr int kLastYear = 2056;
// Digits of the day's fraction kept: far below any difference a double holds.
constexpr std::size_t kFractionDigits = 30;
constexpr std::int64_t kSecondsPerDay = 86400;
// The length at which the other readers' lines, and so their names, are cut.
constexpr std::size_t kMaxName = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a fixed count of digits at the cursor.
bool TakeDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Take(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || Upper(text[at]) != expected) return false;
    ++at;
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The day of the year of a calendar date, 0 when there is no such date.
int DayOfYear(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return 0;
    const int inMonth = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > inMonth) return 0;
    int before = 0;
    for (int m = 1; m < month; ++m) before += kDays[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
    return before + day;
}

// The digits after the point of (seconds + 0.fraction) / 86400, by long
// division: exact whenever the quotient ends within the digits kept, as it
// does for every epoch written from a two-line set's eight day digits.
std::string DayFractionDigits(std::int64_t seconds, std::string_view fraction) {
    std::string digits;
    std::int64_t remainder = seconds;  // below 86400: the quotient has no whole part
    for (std::size_t i = 0; digits.size() < kFractionDigits; ++i) {
        if (i >= fraction.size() && remainder == 0) break;
        const int next = i < fraction.size() ? fraction[i] - '0' : 0;
        remainder = remainder * 10 + next;
        digits.push_back(static_cast<char>('0' + remainder / kSecondsPerDay));
        remainder %= kSecondsPerDay;
    }
    return digits.empty() ? "0" : digits;
}

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<OmmKey> OmmKeyOf(std::string_view keyword) {
    keyword = Trimmed(keyword);
    for (std::size_t k = 0; k < kOmmKeyCount; ++k) {
        const std::string_view name = kKeywords[k];
        if (name.size() != keyword.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = Upper(keyword[i]) == name[i];
        if (same) return static_cast<OmmKey>(k);
    }
    return std::nullopt;
}

bool HasOmmSignature(const OmmObject& object) {
    return object.Find(OmmKey::ObjectName) && object.Find(OmmKey::Epoch) &&
           object.Find(OmmKey::MeanMotion);
}

std::optional<double> OmmNumber(std::string_view text) {
    text = Trimmed(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t firstDigit = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == firstDigit) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return ReadNumber(text, NumberMode::Field);
}

std::optional<double> EpochFieldOfIso(std::string_view text) {
    text = Trimmed(text);
    std::size_t at = 0;
    int year = 0;
    if (!TakeDigits(text, at, 4, year) || !Take(text, at, '-')) return std::nullopt;
    // YYYY-MM-DD or YYYY-DDD: the day of the year has three digits.
    int dayOfYear = 0;
    std::size_t dateEnd = at;
    while (dateEnd < text.size() && (IsDigit(text[dateEnd]) || text[dateEnd] == '-')) ++dateEnd;
    if (dateEnd - at == 3) {
        if (!TakeDigits(text, at, 3, dayOfYear)) return std::nullopt;
        if (dayOfYear < 1 || dayOfYear > (IsLeapYear(year) ? 366 : 365)) return std::nullopt;
    } else {
        int month = 0;
        int day = 0;
        if (!TakeDigits(text, at, 2, month) || !Take(text, at, '-') ||
            !TakeDigits(text, at, 2, day)) {
            return std::nullopt;
        }
        dayOfYear = DayOfYear(year, month, day);
        if (dayOfYear == 0) return std::nullopt;
    }

    if (!Take(text, at, 'T') && !Take(text, at, ' ')) return std::nullopt;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!TakeDigits(text, at, 2, hours) || !Take(text, at, ':') ||
        !TakeDigits(text, at, 2, minutes) || !Take(text, at, ':') ||
        !TakeDigits(text, at, 2, seconds)) {
        return std::nullopt;
    }
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    std::string_view fraction;
    if (Take(text, at, '.')) {
        const std::size_t first = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == first) return std::nullopt;
        fraction = text.substr(first, at - first);
    }
    Take(text, at, 'Z');
    if (at != text.size()) return std::nullopt;

    if (year < kFirstYear || year > kLastYear) return std::numeric_limits<double>::quiet_NaN();
    const std::int64_t secondOfDay = (hours * 60 + minutes) * 60 + seconds;
    const std::string day = std::to_string(1000 + dayOfYear).substr(1);
    const std::string field =
        TwoDigits(year % 100) + day + "." + DayFractionDigits(secondOfDay, fraction);
    return ReadNumber(field, NumberMode::Field);
}

std::optional<OmmElements> ElementsOfOmmObject(const OmmObject& object) {
    OmmElements elements;
    const std::string* name = object.Find(OmmKey::ObjectName);
    if (!name) return std::nullopt;
    elements.name = std::string(Trimmed(*name).substr(0, kMaxName));
    if (elements.name.empty()) return std::nullopt;

    const std::string* epoch = object.Find(OmmKey::Epoch);
    const std::optional<double> epochField = epoch ? EpochFieldOfIso(*epoch) : std::nullopt;
    if (!epochField) return std::nullopt;
    elements.raw[1] = *epochField;

    // The slots of rawElements the two-line reader fills from the same quantities.
    static constexpr std::pair<OmmKey, std::size_t> kNumbers[] = {
        {OmmKey::Inclination, 2},     {OmmKey::RaOfAscNode, 3}, {OmmKey::Eccentricity, 4},
        {OmmKey::ArgOfPericenter, 5}, {OmmKey::MeanAnomaly, 6}, {OmmKey::MeanMotion, 7},
        {OmmKey::MeanMotionDot, 8},   {OmmKey::RevAtEpoch, 9}};
    for (const auto& [key, slot] : kNumbers) {
        const std::string* text = object.Find(key);
        const std::optional<double> value = text ? OmmNumber(*text) : std::nullopt;
        if (!value) return std::nullopt;
        elements.raw[slot] = *value;
    }

    // Only SGP4 uses B*: a value that is no number is kept as NaN for it to refuse, while the
    // listing model takes the set as before.
    if (const std::string* bstar = object.Find(OmmKey::Bstar)) {
        elements.raw[10] = OmmNumber(*bstar).value_or(std::numeric_limits<double>::quiet_NaN());
        elements.raw[11] = 1.0;
    }
    if (const std::string* number = object.Find(OmmKey::NoradCatId)) {
        elements.catalogNumber = CatalogNumberFromText(*number);
    }
    return elements;
}

}  // namespace tav
