#pragma once
// Three ways the companions name a UTC instant, as distinct types so that a bare double never
// means two of them: the old program's DayNumber, the Julian date the sky and SGP4's sidereal
// time take, and Unix seconds from the clock. The offsets between them are CivilCalendar's.

#include <cmath>
#include <compare>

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

// The inverse of DayNumberOf(UtcInstant), to well under a millisecond.
constexpr UtcInstant UtcInstantOf(DayNumber t) {
    return {t.days * kSecondsPerDay + static_cast<double>(kDayNumberUnixDays * kSecondsPerDay)};
}
// The whole second nearest, as every listing rounds an event's time.
inline UtcInstant NearestSecondOf(DayNumber t) {
    return {static_cast<double>(UnixSeconds(t.days))};
}
// The Unix second an instant falls in.
inline long long UnixSecondOf(UtcInstant t) {
    return static_cast<long long>(std::floor(t.unixSeconds));
}
// The instant that second begins.
inline UtcInstant StartOfSecond(UtcInstant t) { return {std::floor(t.unixSeconds)}; }

// Durations are plain seconds; an instant moved by one, and the one between two instants.
constexpr UtcInstant Later(UtcInstant t, double seconds) { return {t.unixSeconds + seconds}; }
constexpr DayNumber Later(DayNumber t, double seconds) {
    return {t.days + seconds / static_cast<double>(kSecondsPerDay)};
}
constexpr double SecondsBetween(UtcInstant from, UtcInstant to) {
    return to.unixSeconds - from.unixSeconds;
}
constexpr double SecondsBetween(DayNumber from, DayNumber to) {
    return (to.days - from.days) * static_cast<double>(kSecondsPerDay);
}

// Earlier is less, on each scale alone.
constexpr auto operator<=>(DayNumber a, DayNumber b) { return a.days <=> b.days; }
constexpr bool operator==(DayNumber a, DayNumber b) { return a.days == b.days; }
constexpr auto operator<=>(UtcInstant a, UtcInstant b) { return a.unixSeconds <=> b.unixSeconds; }
constexpr bool operator==(UtcInstant a, UtcInstant b) { return a.unixSeconds == b.unixSeconds; }

}  // namespace tav
