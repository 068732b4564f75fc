#include <gtest/gtest.h>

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
    EXPECT_EQ(IsoUtc(change), "2018-03-25T01:00:00Z");
    EXPECT_EQ(berlin->OffsetMinutesAt(change - 1), 60);
    EXPECT_EQ(berlin->OffsetMinutesAt(change), 120);
    EXPECT_EQ(berlin->IsoLocal(change - 1), "2018-03-25T01:59:59+01:00");
    EXPECT_EQ(berlin->IsoLocal(change), "2018-03-25T03:00:00+02:00");
    EXPECT_EQ(berlin->IsoLocal(Utc(20, 23, 14, 5)), "2018-01-21T00:14:05+01:00");
    // 02:30 does not exist that night: it is taken after the change.
    const long long wall = change + 3600 + 30 * 60;  // 02:30 local
    EXPECT_EQ(berlin->IsoLocal(berlin->FromWallClock(wall)), "2018-03-25T03:30:00+02:00");
    EXPECT_EQ(berlin->Name(), "Europe/Berlin");
}

TEST(TimeScaleTest, FixedOffsetsAndUnknownZones) {
    const TimeScale plusTwo = TimeScale::FixedHours(2);
    EXPECT_EQ(plusTwo.IsoLocal(Utc(20, 23, 0, 0)), "2018-01-21T01:00:00+02:00");
    EXPECT_EQ(plusTwo.FromWallClock(Utc(21, 1, 0, 0)), Utc(20, 23, 0, 0));
    EXPECT_EQ(plusTwo.Name(), "UTC+2");
    EXPECT_EQ(TimeScale::FixedHours(-3).IsoLocal(Utc(20, 1, 0, 0)), "2018-01-19T22:00:00-03:00");
    EXPECT_EQ(TimeScale::OffsetName(330), "UTC+5:30");
    EXPECT_EQ(TimeScale::Utc().Name(), "UTC");
    EXPECT_FALSE(TimeScale::Zone("Europe/Atlantis"));
    EXPECT_FALSE(TimeScale::Zone(""));
    const auto kolkata = TimeScale::Zone("Asia/Kolkata");
    ASSERT_TRUE(kolkata);
    EXPECT_EQ(kolkata->OffsetMinutesAt(Utc(20, 0, 0, 0)), 330);
}

}  // namespace
}  // namespace tav
