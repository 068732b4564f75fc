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

}  // namespace
}  // namespace tav
