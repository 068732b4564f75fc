/*
 * Checks the conversions between civil dates, Unix seconds and day numbers, and the two rules for
 * month lengths. Day number 0 is 1 January 1978, which is 2922 days or 252460800 seconds after the
 * Unix epoch. Times before both zero points are included, because rounding and remainders behave
 * differently for negative values.
 */
#include <gtest/gtest.h>

#include "core/CivilCalendar.h"

namespace tav {
namespace {

TEST(CivilCalendar, SecondsAndCivilTimesRoundTripAcrossTheCalendarsEdges) {
    const struct {
        CivilTime civil;
        long long seconds;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1978, 1, 1, 0, 0, 0}, kDayNumberUnixDays * kSecondsPerDay},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 12, 0, 1}, 951825601},
        {{2100, 3, 1, 0, 0, 0}, 4107542400},
        {{2018, 1, 20, 23, 14, 5}, 1516490045},
    };
    // Both directions are held to the fixed number, so matching errors in the two conversions
    // cannot cancel out.
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsOf(c.civil), c.seconds) << c.seconds;
        const CivilTime back = CivilTimeOf(c.seconds);
        EXPECT_EQ(back.year, c.civil.year) << c.seconds;
        EXPECT_EQ(back.month, c.civil.month) << c.seconds;
        EXPECT_EQ(back.day, c.civil.day) << c.seconds;
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second,
                  c.civil.hour * 3600 + c.civil.minute * 60 + c.civil.second)
            << c.seconds;
    }
}

TEST(CivilCalendar, DayNumbersAndUnixSecondsMeetAtTheWholeSecond) {
    EXPECT_EQ(UnixSeconds(0.0), 252460800);
    EXPECT_EQ(UnixSeconds(14629.5 + 0.4 / 86400), 252460800 + 14629 * 86400LL + 43200);
    // 0.6 s before day 0 belongs to the second before it; cutting toward zero would give
    // 252460800.
    EXPECT_EQ(UnixSeconds(-0.6 / 86400), 252460799);
    EXPECT_DOUBLE_EQ(DayNumberFromUnixSeconds(252460800 + 14629 * 86400LL + 43200), 14629.5);
    EXPECT_EQ(SecondOfDay(86400 + 61), 61);
    // The result stays within 0 to 86399, whereas -1 % 86400 in C++ is -1.
    EXPECT_EQ(SecondOfDay(-1), 86399);
    EXPECT_EQ(SecondOfDay(-86400), 0);
}

// The Gregorian rule for dates people give; TAV's own clock and listing count
// every fourth year, so their century years differ.
TEST(CivilCalendar, MonthLengthsOfBothRules) {
    // Only 1900 and 2100 tell the rules apart: 2000 divides by 400 and is a leap year in both.
    const struct {
        int month, year, gregorian, everyFourth;
    } cases[] = {
        {1, 2019, 31, 31},  {4, 2019, 30, 30}, {2, 2019, 28, 28}, {2, 2020, 29, 29},
        {2, 2000, 29, 29},  {2, 1900, 28, 29}, {2, 2100, 28, 29}, {12, 2100, 31, 31},
        {11, 1985, 30, 30}, {9, 2099, 30, 30}, {2, 0, 29, 29},    {2, 99, 28, 28},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.gregorian) << c.month << "/" << c.year;
        EXPECT_EQ(DaysInMonthEveryFourthYear(c.month, c.year), c.everyFourth)
            << c.month << "/" << c.year;
    }
}

}  // namespace
}  // namespace tav
