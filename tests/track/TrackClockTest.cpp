// The tracking clock: real, or simulated from --at at --speed, and how long
// the screen waits for its next second.

#include <gtest/gtest.h>

#include "track/TrackClock.h"

namespace tav {
namespace {

TEST(TrackClock, RealClockReadsTheRealTime) {
    const TrackClock clock;
    EXPECT_FALSE(clock.Simulated());
    EXPECT_DOUBLE_EQ(clock.Now(UtcInstant{1000.25}).unixSeconds, 1000.25);
    EXPECT_NEAR(clock.RealUntilNextSecond(UtcInstant{1000.25}, 0.0), 0.75, 1e-9);
}

TEST(TrackClock, SimulatedClockRunsFromItsStartAtItsSpeed) {
    struct Case {
        int speed;
        double realLater, reads, untilNextSecond;
    };
    // Started at 5000.0 simulated when the real clock read 100.0.
    const Case cases[] = {
        {1, 0.0, 5000.0, 1.0},    {1, 2.5, 5002.5, 0.5},    {10, 0.0, 5000.0, 0.1},
        {10, 1.05, 5010.5, 0.05}, {100, 3.0, 5300.0, 0.01},
    };
    for (const Case& c : cases) {
        const TrackClock clock(UtcInstant{100.0}, UtcInstant{5000.0}, c.speed);
        EXPECT_TRUE(clock.Simulated());
        EXPECT_NEAR(clock.Now(UtcInstant{100.0 + c.realLater}).unixSeconds, c.reads, 1e-9)
            << c.speed;
        EXPECT_NEAR(clock.RealUntilNextSecond(UtcInstant{100.0 + c.realLater}, 0.0),
                    c.untilNextSecond, 1e-9)
            << c.speed << " at " << c.realLater;
    }
}

TEST(TrackClock, WaitsAreNeverShorterThanAskedNorNegative) {
    const TrackClock clock(UtcInstant{0.0}, UtcInstant{0.0}, 100);
    EXPECT_DOUBLE_EQ(clock.RealUntilNextSecond(UtcInstant{0.0}, 0.1), 0.1);
    EXPECT_DOUBLE_EQ(clock.RealUntil(UtcInstant{10.0}, UtcInstant{5.0}), 0.0);
    // Just below a whole second the wait is for the next one, not a busy zero.
    EXPECT_GT(TrackClock().RealUntilNextSecond(UtcInstant{41.9999999999}, 0.0), 0.5);
}

}  // namespace
}  // namespace tav
