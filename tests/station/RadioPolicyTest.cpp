#include <gtest/gtest.h>

#include "station/RadioPolicy.h"

namespace tav {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

TEST(RadioPolicy, CorrectsBothWaysForDoppler) {
    RadioSettings s;
    s.downlinkMHz = 145.8;
    s.uplinkMHz = 435.1;
    // Approaching at 7 km/s: heard higher, sent lower so the satellite hears 435.1.
    const RadioFrequencies f = DopplerFrequencies(s, -7.0);
    EXPECT_EQ(*f.rxHz, 145803404);
    EXPECT_EQ(*f.txHz, 435089841);
    EXPECT_NEAR(*f.txHz * (1.0 + 7.0 / 299792.458), 435.1e6, 1.0);

    // Tuned 5 kHz up the passband: a linear transponder's uplink follows,
    // an inverting one's goes the other way.
    const RadioFrequencies linear = DopplerFrequencies(s, 0.0, 5000.0);
    s.inverting = true;
    const RadioFrequencies inverting = DopplerFrequencies(s, 0.0, 5000.0);
    EXPECT_EQ(*linear.rxHz, 145805000);
    EXPECT_EQ(*linear.txHz, 435105000);
    EXPECT_EQ(*inverting.rxHz, 145805000);
    EXPECT_EQ(*inverting.txHz, 435095000);

    RadioSettings downOnly;
    downOnly.downlinkMHz = 145.8;
    EXPECT_FALSE(DopplerFrequencies(downOnly, 1.0).txHz);
    EXPECT_FALSE(DopplerFrequencies({}, 1.0).rxHz);
}

TEST(RadioPolicy, SendsWhenMovedByTheStepAtTheRate) {
    RadioSettings s;
    s.downlinkMHz = 145.8;
    s.step = 10.0;
    s.rate = 2.0;
    RadioPolicy policy(s);
    const double t0 = 18000.0;
    // 1 Hz of Doppler at 145.8 MHz is a range rate of 2.056 m/s.
    const double hz = 299792.458 / 145.8e6;
    ASSERT_TRUE(policy.Step(t0, 0.0));
    EXPECT_FALSE(policy.Step(t0 + 1 * kSecond, 9.4 * hz));   // 9 Hz: under the step
    EXPECT_FALSE(policy.Step(t0 + 0.2 * kSecond, 20 * hz));  // too soon for --rate 2
    const auto moved = policy.Step(t0 + 1 * kSecond, 10.2 * hz);
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved->rxHz, 145800000 - 10);
    EXPECT_FALSE(RadioPolicy({}).Step(t0, 1.0));  // nothing to tune
}

}  // namespace
}  // namespace tav
