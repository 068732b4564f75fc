#include "core/CivilCalendar.h"

#include <date/date.h>

#include <chrono>
#include <cmath>

namespace tav {

namespace {

// February is the caller's to handle: month 2 would fall to the default and give 31.
int ThirtyOrThirtyOne(int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

}  // namespace

long long UnixSeconds(double utcDayNumber) {
    return std::llround(utcDayNumber * kSecondsPerDay) + kDayNumberUnixDays * kSecondsPerDay;
}

double DayNumberFromUnixSeconds(long long seconds) {
    return static_cast<double>(seconds - kDayNumberUnixDays * kSecondsPerDay) / kSecondsPerDay;
}

CivilTime CivilTimeOf(long long seconds) {
    const date::sys_seconds at{std::chrono::seconds(seconds)};
    // Floor, not truncation, keeps the time of day non-negative before 1970: -1 gives 31 December
    // 1969, 23:59:59.
    const auto day = date::floor<date::days>(at);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<std::chrono::seconds> clock{at - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

long long SecondsOf(const CivilTime& civil) {
    const date::sys_days day{date::year{civil.year} / civil.month / civil.day};
    return day.time_since_epoch().count() * kSecondsPerDay + civil.hour * 3600LL +
           civil.minute * 60LL + civil.second;
}

long long SecondOfDay(long long seconds) {
    // A C++ remainder takes the dividend's sign: -1 stays -1, and adding a day makes it 86399.
    return (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

int DaysInMonth(int month, int year) {
    if (month != 2) return ThirtyOrThirtyOne(month);
    return date::year{year}.is_leap() ? 29 : 28;
}

int DaysInMonthEveryFourthYear(int month, int year) {
    if (month != 2) return ThirtyOrThirtyOne(month);
    return year % 4 == 0 ? 29 : 28;
}

double DayNumberFromEpoch(double epoch) {
    double e = epoch - 1900000.0;
    double yy = std::nearbyint(std::floor(e) / 1000.0);
    // Element sets write the year with two digits: 57 to 99 are 1957 to 1999, 00 to 56 are the
    // 2000s. Moving the latter a century on keeps the day formula (no century rule) valid.
    if (yy < 57.0) {
        e = e + 100000.0;
        yy = yy + 100.0;
    }
    // Whole numbers in doubles: exact for any year, and no overflow for a broken epoch.
    double d = yy - 85.0;
    double leapDays = std::floor(d / 4.0);
    double k = 82444.0 + 635.0 * d - leapDays;
    return e - k;
}

}  // namespace tav
