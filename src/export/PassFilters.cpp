/*
 * Decides whether a pass or a satellite meets a filter. PassSelected tests the elevation, then the
 * minute of the AOS, then the satellite, and stops at the first refusal; a criterion that was not
 * given refuses nothing. ParseDayWindow turns the window's text into minutes of the day, which
 * InDayWindow compares as integers. A satellite pattern is tried as a wildcard on the name first,
 * then as a catalogue number. Nothing is kept between calls.
 */
#include "export/PassFilters.h"

#include <cctype>
#include <cmath>
#include <cstddef>

#include "platform/NumberText.h"

namespace tav {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Exactly five characters, with digits around the colon: "07:45" gives 7 * 60 + 45 = 465, while
// "7:45" fails on its length and "24:00" on its hour.
std::optional<int> ClockMinute(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

// A catalogue number may be written with leading zeros ("00005" is 5).
std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // All zeros leave no first digit to find, so "000" becomes "0" and not an empty string.
    return first == std::string::npos ? "0" : digits.substr(first);
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::optional<DayWindow> ParseDayWindow(const std::string& text) {
    // Two times of five characters and a hyphen make 11, so both substr calls below are within the
    // text.
    if (text.size() != 11 || text[5] != '-') return std::nullopt;
    const auto first = ClockMinute(text.substr(0, 5));
    const auto last = ClockMinute(text.substr(6, 5));
    if (!first || !last) return std::nullopt;
    return DayWindow{*first, *last};
}

bool InDayWindow(const DayWindow& window, int minuteOfDay) {
    if (window.firstMinute <= window.lastMinute) {
        return minuteOfDay >= window.firstMinute && minuteOfDay <= window.lastMinute;
    }
    // Over midnight either side is enough: 22:00-02:00 is 1320 to 120, so minute 1380 passes the
    // first test, 60 the second, and 720 neither.
    return minuteOfDay >= window.firstMinute || minuteOfDay <= window.lastMinute;
}

bool MatchesPattern(const std::string& pattern, const std::string& text) {
    // Iterative wildcard match with one backtrack point: linear in practice,
    // never exponential however many stars a pattern has.
    std::size_t p = 0, t = 0;
    std::size_t starAt = std::string::npos, resumeAt = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star stands for no characters at first; starAt and resumeAt mark where to return
            // if what follows it fails.
            starAt = p++;
            resumeAt = t;
        } else if (starAt != std::string::npos) {
            // The latest star takes one more character and the rest is tried again. With "*ab" on
            // "aab", b fails against the second a, so the star takes the first a and "ab" then
            // matches.
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

namespace {

// The value as tenths, rounded as the outputs show it.
long long Tenths(double degrees) { return std::llround(FixedValue(degrees, 1) * 10.0); }

}  // namespace

bool SatelliteSelected(const PassFilter& filter, const ElementSet& set) {
    if (filter.satellites.empty()) return true;
    for (const std::string& pattern : filter.satellites) {
        if (MatchesPattern(pattern, set.satName)) return true;
        // Both must be digits: an empty catalogue number would otherwise turn into "0" and match
        // the pattern "0".
        if (AllDigits(pattern) && AllDigits(set.catalogNumber) &&
            WithoutLeadingZeros(pattern) == WithoutLeadingZeros(set.catalogNumber)) {
            return true;
        }
    }
    return false;
}

bool PassSelected(const PassFilter& filter, const ElementSet& set, double maxElevation,
                  int aosMinuteOfDay) {
    // At the one decimal the outputs show: a pass shown as 20.0 meets 20 even when it is 19.96.
    if (filter.minElevation && Tenths(maxElevation) < Tenths(*filter.minElevation)) return false;
    if (filter.between && !InDayWindow(*filter.between, aosMinuteOfDay)) return false;
    return SatelliteSelected(filter, set);
}

}  // namespace tav
