#pragma once
// Three ways the companions name a UTC instant, as distinct types so that a bare double never
// means two of them: the old program's DayNumber, the Julian date the sky and SGP4's sidereal
// time take, and Unix seconds from the clock. The offsets between them are CivilCalendar's.

#include <cmath>

#include "core/CivilCalendar.h"

namespace tav {

// Days since 1 January 1978 00:00 UTC.
struct DayNumber {
    double days = 0.0;
};

// Days since noon of 1 January 4713 BC, of UTC.
struct JulianDate {
    double days = 0.0;
};

// Seconds since 1970 (no leap seconds), with a fraction.
struct UtcInstant {
    double unixSeconds = 0.0;
};

constexpr JulianDate JulianDateOf(DayNumber t) { return {t.days + kDayNumberJulian}; }
constexpr DayNumber DayNumberOf(JulianDate t) { return {t.days - kDayNumberJulian}; }
// The whole seconds exactly, their fraction added on.
inline DayNumber DayNumberOf(UtcInstant t) {
    const double whole = std::floor(t.unixSeconds);
    return {DayNumberFromUnixSeconds(static_cast<long long>(whole)) +
            (t.unixSeconds - whole) / static_cast<double>(kSecondsPerDay)};
}

}  // namespace tav
