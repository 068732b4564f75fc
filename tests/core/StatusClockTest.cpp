/*
 * Checks the clock that shows PC time less an offset in whole hours, and the date that goes with
 * it. ResetClock reads the PC clock and date afresh, while ClockRefresh and ClockTick move the
 * time on and read the date again only when the hour changes. ClockInstall sets where and whether
 * the result is written to the screen. Single parts are read through numbered selectors that share
 * a snapshot, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include "core/ScreenKit.h"
#include "core/StatusClock.h"
#include "support/AppFixture.h"

namespace tav {
namespace {

struct ClockCase {
    const char* name;
    // Hours taken off the PC time: 2 turns 01:30 into 23:30 of the day before, and -5 turns 20:00
    // into 01:00 of the next day.
    int offset;
    int year, month, day, hour, minute, second;  // PC clock at ResetClock
    int advance;                                 // seconds until the tick looked at
    const char* time;
    const char* date;
};

// The day step depends on the hour and may end at a tick: in the last case 00:59:59 less one hour
// is still 5 May, and one second later 01:00:00 becomes 00:00:00 on 6 May.
const ClockCase kClockCases[] = {
    {"BackIntoLeapDay", 2, 2004, 3, 1, 1, 30, 0, 0, "23:30:00", "29.02.2004"},
    {"BackIntoShortMonth", 1, 2001, 10, 1, 0, 10, 0, 0, "23:10:00", "30.09.2001"},
    {"BackIntoFebruaryOfCommonYear", 3, 2001, 3, 1, 2, 0, 0, 0, "23:00:00", "28.02.2001"},
    {"BackOverNewYearAndCentury", 1, 2000, 1, 1, 0, 30, 0, 0, "23:30:00", "31.12.1999"},
    {"ForwardOverNewYearAndCentury", -5, 1999, 12, 31, 19, 59, 59, 1, "01:00:00", "01.01.2000"},
    {"ForwardIntoLeapDay", -5, 2004, 2, 28, 20, 0, 0, 0, "01:00:00", "29.02.2004"},
    {"ForwardOutOfFebruary", -5, 2001, 2, 28, 20, 0, 0, 0, "01:00:00", "01.03.2001"},
    {"ForwardOutOfLongMonth", -3, 2018, 1, 31, 22, 0, 0, 0, "01:00:00", "01.02.2018"},
    {"LocalModeShowsThePcClock", 0, 2018, 1, 20, 23, 59, 59, 0, "23:59:59", "20.01.2018"},
    {"SecondsTickKeepsTheHour", 2, 2018, 1, 20, 10, 15, 20, 1, "08:15:21", "20.01.2018"},
    {"NewHourRereadsTheDate", 0, 2018, 12, 31, 23, 59, 58, 3, "00:00:01", "01.01.2019"},
    {"NewHourEndsTheDayStep", 1, 2018, 5, 6, 0, 59, 59, 1, "00:00:00", "06.05.2018"},
};

class ClockCaseTest : public AppTest<>, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCaseTest, ShowsTimeAndDate) {
    const ClockCase& c = GetParam();
    platform.SetClock(c.year, c.month, c.day, c.hour, c.minute, c.second);
    program->clockOffsetHours = static_cast<std::int16_t>(c.offset);
    program->screenAttribute = 0x17;
    ResetClock(*program);
    ClockInstall(*program, ClockMode::Visible, 0x17, 2, 68, c.offset, 4,
                 68);  // visible, as the header does
    platform.AdvanceClock(c.advance);
    ClockRefresh(*program);

    // The built texts and the screen cells are checked against the same values; on screen each has
    // a blank on both sides.
    const ClockTexts texts = BuildClockTexts(*program);
    EXPECT_EQ(texts.time, c.time);
    EXPECT_EQ(texts.date, c.date);
    EXPECT_EQ(Screen().Text(4, 68, 10), std::string(" ") + c.time + " ");
    EXPECT_EQ(Screen().Text(2, 68, 12), std::string(" ") + c.date + " ");
    EXPECT_EQ(Screen().Attr(4, 68), 0x17);
    // The date field is 12 cells wide, so column 79 is its last.
    EXPECT_EQ(Screen().Attr(2, 79), 0x17);
}

// The names become part of the test names, so they must be unique and contain no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(StatusClock, ClockCaseTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StatusClockTest = AppTest<>;

TEST_F(StatusClockTest, DateIsNotReadAgainWithinTheHour) {
    platform.SetClock(2018, 5, 5, 10, 0, 0);
    ResetClock(*program);
    // The PC date moves on but its hour does not: the shown date stays.
    platform.SetClock(2018, 5, 6, 10, 1, 0);
    ClockRefresh(*program);
    EXPECT_EQ(ReadClockDate(*program).day, 5);
    EXPECT_EQ(ClockTimePart(*program, 1), 10);
    EXPECT_EQ(ClockTimePart(*program, 2), 1);
    // ResetClock reads it.
    ResetClock(*program);
    EXPECT_EQ(ReadClockDate(*program).day, 6);
}

TEST_F(StatusClockTest, HiddenClockAdvancesWithoutWriting) {
    platform.SetClock(2018, 1, 20, 12, 0, 0);
    ResetClock(*program);
    HideClock(*program);
    const std::string before = Row(4) + Row(2);
    platform.AdvanceClock(61);
    ClockTick(*program);
    EXPECT_EQ(Row(4) + Row(2), before);
    // Selector 1 comes first because it takes the new snapshot; 61 seconds after 12:00:00 the
    // parts are 12, 1 and 1.
    EXPECT_EQ(ClockTimePart(*program, 1), 12);
    EXPECT_EQ(ClockTimePart(*program, 2), 1);
    EXPECT_EQ(ClockTimePart(*program, 3), 1);
}

TEST_F(StatusClockTest, SnapshotIsTakenByTheFirstSelector) {
    platform.SetClock(2018, 1, 20, 12, 59, 59);
    ResetClock(*program);
    EXPECT_EQ(ClockTimePart(*program, 1), 12);
    EXPECT_EQ(ReadClockDate(*program).day, 20);
    // The hour moves on along with the date, as a refresh within the same hour would keep the old
    // date.
    platform.SetClock(2018, 2, 21, 13, 0, 0);
    ClockRefresh(*program);
    // Minute, second and month still come from the old snapshots.
    EXPECT_EQ(ClockTimePart(*program, 2), 59);
    EXPECT_EQ(ClockTimePart(*program, 3), 59);
    EXPECT_EQ(ClockDatePart(*program, 2), 1);
    // Asking for the day takes a new date snapshot, so the same month selector gives 1 before this
    // call and 2 after it.
    EXPECT_EQ(ClockDatePart(*program, 1), 21);
    EXPECT_EQ(ClockDatePart(*program, 2), 2);
    EXPECT_EQ(ClockDatePart(*program, 3), 20);
    EXPECT_EQ(ClockDatePart(*program, 4), 18);
}

TEST_F(StatusClockTest, TimerTicksOnlyWhileEnabled) {
    platform.SetClock(2018, 1, 20, 12, 0, 0);
    platform.ArmTimer([this] { ClockTick(*program); });
    ResetClock(*program);
    ClockInstall(*program, ClockMode::Visible, 0x07, 2, 68, 0, 4, 68);
    // The tick is handled while WaitKey waits and is not returned as a key; it moves the clock on
    // by one second.
    platform.PushKeys({FakePlatform::kTick, "x"});
    EXPECT_EQ(platform.WaitKey(), "x");
    // Column 69 skips the blank that leads the time field.
    EXPECT_EQ(Screen().Text(4, 69, 8), "12:00:01");
    platform.DisableTimer();
    platform.PushKeys({FakePlatform::kTick, "x"});
    platform.WaitKey();
    // With the timer disabled the queued tick changes nothing on the screen.
    EXPECT_EQ(Screen().Text(4, 69, 8), "12:00:01");
}

}  // namespace
}  // namespace tav
