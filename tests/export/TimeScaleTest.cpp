#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/TimeScale.h"
#include "export/ExportFixture.h"

namespace tav {
namespace {

long long Utc(int day, int hour, int minute, int second) {
    return UnixSeconds(At(day, hour, minute, second));
}

TEST(TimeScaleTest, DayNumbersBecomeIsoUtcToTheSecond) {
    EXPECT_EQ(IsoUtc(UnixSeconds(0.0)), "1978-01-01T00:00:00Z");
    EXPECT_EQ(IsoUtc(Utc(20, 23, 14, 5)), "2018-01-20T23:14:05Z");
    // Rounded, not cut: 0.6 s more is the next second.
    EXPECT_EQ(IsoUtc(UnixSeconds(At(20, 23, 14, 5) + 0.6 / 86400)), "2018-01-20T23:14:06Z");
    EXPECT_DOUBLE_EQ(DayNumberFromUnixSeconds(Utc(20, 0, 0, 0)), kJan20);
}

TEST(TimeScaleTest, BerlinChangesToSummerTimeAtOneUtcOnTheTwentyFifthOfMarch) {
    const auto berlin = TimeScale::Zone("Europe/Berlin");
    ASSERT_TRUE(berlin);
    // 25-03-2018 01:00 UTC is 14629 + 64 days + 1 h.
    const long long change = UnixSeconds(kJan20 + 64 + 1.0 / 24);
    // The 64 days are 11 left in January, 28 in February and 25 in March; this confirms the sum
    // before the checks below rely on it.
    EXPECT_EQ(IsoUtc(change), "2018-03-25T01:00:00Z");
    // One second either side of the change pins the boundary: the new offset already holds at the
    // change itself.
    EXPECT_EQ(berlin->OffsetMinutesAt(change - 1), 60);
    EXPECT_EQ(berlin->OffsetMinutesAt(change), 120);
    EXPECT_EQ(berlin->IsoLocal(change - 1), "2018-03-25T01:59:59+01:00");
    EXPECT_EQ(berlin->IsoLocal(change), "2018-03-25T03:00:00+02:00");
    EXPECT_EQ(berlin->IsoLocal(Utc(20, 23, 14, 5)), "2018-01-21T00:14:05+01:00");
    // 02:30 does not exist that night: it is taken after the change.
    const long long wall = change + 3600 + 30 * 60;  // 02:30 local
    // A wall clock time is passed as if its reading were UTC. Taking off the winter hour turns
    // 02:30 into 01:30 UTC, which summer time shows as 03:30.
    EXPECT_EQ(berlin->IsoLocal(berlin->FromWallClock(wall)), "2018-03-25T03:30:00+02:00");
    EXPECT_EQ(berlin->Name(), "Europe/Berlin");
}

TEST(TimeScaleTest, FixedOffsetsAndUnknownZones) {
    const TimeScale plusTwo = TimeScale::FixedHours(2);
    EXPECT_EQ(plusTwo.IsoLocal(Utc(20, 23, 0, 0)), "2018-01-21T01:00:00+02:00");
    EXPECT_EQ(plusTwo.FromWallClock(Utc(21, 1, 0, 0)), Utc(20, 23, 0, 0));
    EXPECT_EQ(plusTwo.Name(), "UTC+2");
    EXPECT_EQ(TimeScale::FixedHours(-3).IsoLocal(Utc(20, 1, 0, 0)), "2018-01-19T22:00:00-03:00");
    // The offset is in minutes: 330 is 5 * 60 + 30.
    EXPECT_EQ(TimeScale::OffsetName(330), "UTC+5:30");
    EXPECT_EQ(TimeScale::Utc().Name(), "UTC");
    EXPECT_FALSE(TimeScale::Zone("Europe/Atlantis"));
    EXPECT_FALSE(TimeScale::Zone(""));
    const auto kolkata = TimeScale::Zone("Asia/Kolkata");
    ASSERT_TRUE(kolkata);
    EXPECT_EQ(kolkata->OffsetMinutesAt(Utc(20, 0, 0, 0)), 330);
}

// The time texts are built by digits; each must be what printf made of the calendar's fields.
TEST(TimeScaleTest, TimeTextsArePrintfsOfTheCalendar) {
    const auto printed = [](const CivilTime& c, const char* end) {
        char text[128];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", c.year, c.month, c.day,
                      c.hour, c.minute, c.second, end);
        return std::string(text);
    };
    const long long day = 86400;
    const long long instants[] = {
        0,
        -1,
        59,
        60,
        3599,
        day - 1,  // around 1970's first minute and day
        Utc(20, 23, 59, 59),
        Utc(20, 23, 59, 59) + 1,  // a day's last second and the next
        951782400,                // 29 February 2000
        4107542399,               // 31 December 2099 23:59:59
        -2208988800,              // 1 January 1900
        253402300799,             // 31 December 9999 23:59:59
        253402300800,             // the year 10000 takes five digits
        -62135596800,             // 1 January of the year 1
        -62135596801,             // the year 0
        -62198755200 - day,       // 31 December of the year -2
    };
    const TimeScale scales[] = {TimeScale::Utc(), TimeScale::FixedHours(-12),
                                TimeScale::FixedHours(5), *TimeScale::Zone("Asia/Kolkata")};
    for (const long long at : instants) {
        EXPECT_EQ(IsoUtc(at), printed(CivilTimeOf(at), "Z")) << at;
        for (const TimeScale& scale : scales) {
            const int minutes = scale.OffsetMinutesAt(at);
            const CivilTime wall = CivilTimeOf(scale.ToWallClock(at));
            char offset[16], date[64], clock[64];
            std::snprintf(offset, sizeof offset, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                          std::abs(minutes) / 60, std::abs(minutes) % 60);
            EXPECT_EQ(scale.IsoLocal(at), printed(wall, offset)) << at;
            std::snprintf(date, sizeof date, "%02d-%02d-%04d", wall.day, wall.month, wall.year);
            std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", wall.hour, wall.minute,
                          wall.second);
            EXPECT_EQ(ScaleDate(scale, at), date) << at;
            EXPECT_EQ(ScaleClock(scale, at), clock) << at;
        }
    }
    // 59.9995 s rounds to the next minute, and the next day at a day's end.
    EXPECT_EQ(IsoUtc(UnixSeconds(At(20, 23, 59, 59) + 0.9995 / 86400)), "2018-01-21T00:00:00Z");
    EXPECT_EQ(IsoUtc(UnixSeconds(At(20, 10, 14, 59) + 0.4995 / 86400)), "2018-01-20T10:14:59Z");
    std::string row = "aos=";
    AppendIsoUtc(row, Utc(20, 23, 14, 5));
    EXPECT_EQ(row, "aos=2018-01-20T23:14:05Z");
}

}  // namespace
}  // namespace tav
