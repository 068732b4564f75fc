#pragma once
// Civil dates, Unix seconds and the DayNumber origin in one place. DayNumber
// 0.0 is 1 January 1978 00:00; orbit/Calendar holds the listing's own day
// arithmetic on top of this.

namespace tav {

// 1 January 1978, the DayNumber origin, is this many days after 1 January 1970.
inline constexpr long long kDayNumberUnixDays = 2922;
inline constexpr long long kSecondsPerDay = 86400;
// The Julian date of DayNumber 0.0: jd = dayNumber + kDayNumberJulian.
inline constexpr double kDayNumberJulian = 2443509.5;

// A UTC DayNumber rounded to the whole second, as Unix seconds.
long long UnixSeconds(double utcDayNumber);
double DayNumberFromUnixSeconds(long long seconds);
// An element set's stored epoch (file value YYDDD.DDDDDDDD + 1900000) as a
// UTC DayNumber.
double DayNumberFromEpoch(double epoch);

// A Gregorian date and time of day, as seconds since 1970 name it (any scale:
// UTC seconds give a UTC time, wall-clock seconds a wall-clock time).
struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};
CivilTime CivilTimeOf(long long seconds);
// The seconds since 1970 of a valid date and time.
long long SecondsOf(const CivilTime& civil);
// The second of its day (0 to 86399), before 1970 too.
long long SecondOfDay(long long seconds);

// Days of a month of the Gregorian calendar (month 1 to 12).
int DaysInMonth(int month, int year);
// Days of a month as TAV's clock and listing calendar count them: every fourth
// year is a leap year, with no century rule (1900 and 2100 have 29 February).
int DaysInMonthEveryFourthYear(int month, int year);

}  // namespace tav
