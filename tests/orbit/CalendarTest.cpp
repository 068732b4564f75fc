/*
 * Pins down the calendar arithmetic that the scan and the listing rest on: dates and element
 * epochs become day numbers, whose fraction is the time of day, and these become clock and date
 * text. The results are mostly compared exactly, since a change in the last bit can move a printed
 * minute. The day number and the calendar date of a run are both set from the entered start and
 * then advance separately, which the last test shows with a date that does not exist.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "orbit/Calendar.h"
#include "orbit/Constants.h"

namespace tav {
namespace {

// The bit patterns matter because these are not the closest values to the mathematical ones.
// piValue is about 3.1415928, and degToRad is that divided by 180; a library pi would shift every
// computed angle slightly.
TEST(ConstantsTest, HoldTheProgramsOwnValues) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(piValue), 0x400921FB67EACAE5u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(degToRad), 0x3F91DF46B04BF0FEu);
    EXPECT_EQ(degToRad, 0.017453293333333335);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(step5Min), 0x3B638E39u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(step15Min), 0x3C2AAAABu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(step30Sec), 0x39B60B61u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(step1Min), 0x3A360B61u);
    // The steps are singles, so 1/288 widens to 0.00347222224809 and not to 0.00347222222222. A
    // double constant in their place would let scan times drift from the expected ones.
    EXPECT_EQ(static_cast<double>(step5Min), 0.0034722222480922937);
    // The high-orbit search divides the 15-minute step by 3 in single precision.
    EXPECT_EQ(step15Min / 3.0f, 1.0f / 288.0f);
}

struct DateCase {
    int day, month, year;
    double dayNumber;
};

TEST(DayNumberFromDateTest, CountsDaysFrom1978) {
    // 1 January 1978 is day 0 and earlier dates are negative. Days past the end of a month are not
    // refused but run on: 31 February 1993 gives 5540, the same as 3 March.
    const DateCase cases[] = {
        {1, 1, 1978, 0},      {1, 1, 1985, 2557}, {29, 2, 1988, 3711}, {1, 3, 1988, 3712},
        {31, 12, 1999, 8034}, {1, 1, 2000, 8035}, {1, 3, 2000, 8095},  {31, 12, 2099, 44559},
        {31, 12, 1977, -1},   {3, 5, 1993, 5601}, {31, 2, 1993, 5540}, {20, 1, 2018, 14629},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(DayNumberFromDate(c.day, c.month, c.year), c.dayNumber)
            << c.day << "." << c.month << "." << c.year;
    }
}

struct EpochCase {
    double storedEpoch;
    double dayNumber;
};

TEST(DayNumberFromEpochTest, ReadsTwoDigitYearsAsElementSetsDo) {
    // A stored epoch is (1900 + two-digit year) * 1000 plus the day of the year, counted from 1,
    // with the time as its fraction. So 1918020.5 is year 18, day 20, noon, and becomes 20 January
    // 2018.
    const EpochCase cases[] = {
        {1993123.5, 5601.5},                          // 3 May 1993 12:00 UTC
        {1999365.75, 8034.75},                        // 31 December 1999 18:00
        {1985001.0, 2557.0},   {1918020.5, 14629.5},  // 2018: the century window
        {1900001.0, 8035.0},                          // 00 is 2000
        {1956366.0, 28854.0},                         // 56 is still the 2000s
        {1957001.0, -7670.0},                         // 57 is 1957
    };
    for (const EpochCase& c : cases) {
        EXPECT_EQ(DayNumberFromEpoch(c.storedEpoch), c.dayNumber) << c.storedEpoch;
    }
}

TEST(DayNumberFromEpochTest, AgreesWithDayNumberFromDate) {
    EXPECT_EQ(DayNumberFromEpoch(1993123.5), DayNumberFromDate(3, 5, 1993) + 0.5);
    EXPECT_EQ(DayNumberFromEpoch(1918020.5), DayNumberFromDate(20, 1, 2018) + 0.5);
    EXPECT_EQ(DayNumberFromEpoch(1901005.5), DayNumberFromDate(5, 1, 2001) + 0.5);
    EXPECT_EQ(DayNumberFromEpoch(1956366.0), DayNumberFromDate(31, 12, 2056));
}

// 23.9999 hours is 23:59:59.64. Rounding would turn it into 24:00:00, and 12:59:59.99 into the
// next hour.
TEST(FormatClockTest, TruncatesToTheSecond) {
    const struct {
        double hours;
        const char* text;
    } cases[] = {
        {0.0, "00:00:00"},
        {23.9999, "23:59:59"},
        {9.5, "09:30:00"},
        {13.0 + 5.0 / 60.0 + 59.9 / 3600.0, "13:05:59"},
        {12.0 + 59.0 / 60.0 + 59.99 / 3600.0, "12:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClock(c.hours), c.text) << c.hours;
    }
}

// The listing's AOS/LOS columns and tav-list's --between read the same minute.
TEST(FormatClockTest, MinuteOfDayIsTheMinuteTheClockShows) {
    for (int minute = 0; minute < 1440; ++minute) {
        // Just after the start of the minute, its middle and close to its end. The exact start is
        // left out, since minute/1440 is mostly not exact in binary and could fall on either side.
        for (const double into : {1e-6, 0.5, 0.999}) {
            const double day = 5601.0 + (minute + into) / 1440.0;
            const std::string shown = FormatClock((day - std::floor(day)) * 24.0).substr(0, 5);
            ASSERT_EQ(FormatClockMinutes(day), shown) << day;
            ASSERT_EQ(MinuteOfDay(day),
                      std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2)))
                << day;
        }
    }
}

TEST(FormatDateTest, PadsDayAndMonth) {
    ListingCalendar calendar;
    calendar.day = 3;
    calendar.month = 5;
    calendar.year = 1993;
    EXPECT_EQ(FormatDate(calendar), "03-05-1993");
    calendar.day = 31;
    calendar.month = 12;
    calendar.year = 2099;
    EXPECT_EQ(FormatDate(calendar), "31-12-2099");
}

TEST(AdvanceCalendarDayTest, StepsOneDay) {
    const struct {
        int day, month, year;
        const char* next;
    } cases[] = {
        {28, 2, 1992, "29-02-1992"},  {29, 2, 1992, "01-03-1992"}, {28, 2, 1993, "01-03-1993"},
        {31, 12, 1999, "01-01-2000"}, {28, 2, 2000, "29-02-2000"}, {28, 2, 2100, "29-02-2100"},
        {30, 4, 1993, "01-05-1993"},  {30, 5, 1993, "31-05-1993"}, {31, 2, 1993, "01-03-1993"},
        {30, 9, 1993, "01-10-1993"},  {31, 1, 1993, "01-02-1993"},
    };
    for (const auto& c : cases) {
        ListingCalendar calendar;
        calendar.day = static_cast<std::int16_t>(c.day);
        calendar.month = static_cast<std::int16_t>(c.month);
        calendar.year = static_cast<std::int16_t>(c.year);
        AdvanceCalendarDay(calendar);
        EXPECT_EQ(calendar.dateText, c.next) << c.day << "." << c.month << "." << c.year;
        // The numeric fields and the stored text must move together, as later steps start from the
        // fields and rows show the text.
        EXPECT_EQ(FormatDate(calendar), c.next);
    }
}

TEST(SetStartTimeTest, StartsJustAfterTheEnteredSecond) {
    ScanClock clock;
    // Set beforehand to a value that would be noticed if SetStartTime cleared or replaced it.
    clock.offsetDays = 1.0 / 24.0;
    SetStartTime(clock, 3, 5, 1993, "12:00:00", 2.5);
    // The shift is the single 1e-6 widened to double, about 0.086 seconds. The hours and the end
    // time are both taken from the shifted start, so the duration stays exactly 2.5 days.
    EXPECT_EQ(clock.scanTime, 5601.5 + static_cast<double>(1e-6f));
    EXPECT_EQ(clock.hoursOfDay, (clock.scanTime - 5601.0) * 24.0);
    EXPECT_EQ(FormatClock(clock.hoursOfDay).substr(0, 5), "12:00");
    EXPECT_EQ(clock.endTime, clock.scanTime + 2.5);
    EXPECT_EQ(clock.calendar.dateText, "03-05-1993");
    EXPECT_EQ(clock.offsetDays, 1.0 / 24.0);  // the run sets it, not the start time
}

TEST(SetStartTimeTest, EveryMinuteOfTheDayShowsAsEntered) {
    // Without the small shift past the start, whole minutes come out as the second before.
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d:00", hour, minute);
            ScanClock clock;
            SetStartTime(clock, 3, 5, 1993, text, 0.0);
            // The shift is well under a second, so it lifts a value just below the minute without
            // moving the seconds on.
            ASSERT_EQ(FormatClock(clock.hoursOfDay), text);
        }
    }
}

TEST(SetStartTimeTest, ThirtyFirstOfFebruaryRunsAsMarchThird) {
    ScanClock clock;
    SetStartTime(clock, 31, 2, 1993, "23:59:30", 0.0);
    // The day number runs on to 3 March while the text keeps the date as entered. The next date is
    // stepped from that entered date, not worked out from 5540, and so is 1 March.
    EXPECT_EQ(std::floor(clock.scanTime), 5540.0);
    EXPECT_EQ(clock.calendar.dateText, "31-02-1993");
    AdvanceCalendarDay(clock.calendar);
    EXPECT_EQ(clock.calendar.dateText, "01-03-1993");
}

}  // namespace
}  // namespace tav
