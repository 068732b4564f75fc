// The three names of a UTC instant agree at the origins and keep a fraction of a second,
// before 1970 too.
#include <gtest/gtest.h>

#include "core/UtcTime.h"

namespace tav {
namespace {

TEST(UtcTime, TheThreeScalesNameTheSameInstants) {
    const struct {
        double unixSeconds, dayNumber, julianDate;
    } cases[] = {
        {252460800.0, 0.0, 2443509.5},                  // 1 January 1978 00:00
        {0.0, -2922.0, 2440587.5},                      // 1 January 1970 00:00
        {1516428000.5, 14629.25 + 0.5 / 86400.0, 0.0},  // 20 January 2018 06:00:00.5
        {-43200.25, -2922.5 - 0.25 / 86400.0, 0.0},     // noon before 1970, a quarter early
    };
    for (const auto& c : cases) {
        const DayNumber day = DayNumberOf(UtcInstant{c.unixSeconds});
        EXPECT_NEAR(day.days, c.dayNumber, 1e-9) << c.unixSeconds;
        if (c.julianDate != 0.0) {
            EXPECT_EQ(JulianDateOf(day).days, c.julianDate);
        }
        EXPECT_NEAR(DayNumberOf(JulianDateOf(day)).days, day.days, 1e-8);  // a millisecond
    }
}

TEST(UtcTime, AnInstantComesBackFromItsDayNumberToTheMillisecond) {
    // Either side of both origins, a fraction of a second, and far from both.
    for (const double unixSeconds :
         {0.0, 252460800.0, 1516428000.001, 1807704000.999, -43200.25, 4102444799.5}) {
        const DayNumber day = DayNumberOf(UtcInstant{unixSeconds});
        EXPECT_NEAR(UtcInstantOf(day).unixSeconds, unixSeconds, 1e-3) << unixSeconds;
        EXPECT_NEAR(DayNumberOf(UtcInstantOf(day)).days, day.days, 1e-3 / 86400.0);
    }
    // An event's time shows at its nearest second, half a second up; an instant in the second
    // it has begun, before 1970 too.
    EXPECT_EQ(NearestSecondOf(DayNumberOf(UtcInstant{1516428000.5})).unixSeconds, 1516428001.0);
    EXPECT_EQ(NearestSecondOf(DayNumberOf(UtcInstant{1516428000.4})).unixSeconds, 1516428000.0);
    EXPECT_EQ(UnixSecondOf(UtcInstant{1516428000.9}), 1516428000);
    EXPECT_EQ(UnixSecondOf(UtcInstant{-0.5}), -1);
    EXPECT_EQ(StartOfSecond(UtcInstant{-0.5}).unixSeconds, -1.0);
}

TEST(UtcTime, SecondsMoveAnInstantAlikeOnBothScales) {
    const UtcInstant at{1516428000.0};
    const DayNumber day = DayNumberOf(at);
    for (const double seconds : {-3600.0, 1.0, 30.0, 172800.0}) {
        EXPECT_EQ(SecondsBetween(at, Later(at, seconds)), seconds);
        EXPECT_NEAR(SecondsBetween(day, Later(day, seconds)), seconds, 1e-4);
        EXPECT_NEAR(UtcInstantOf(Later(day, seconds)).unixSeconds, Later(at, seconds).unixSeconds,
                    1e-4);
        EXPECT_EQ(seconds > 0.0, Later(day, seconds) > day);
    }
}

}  // namespace
}  // namespace tav
