// The rate search for a pass's highest point where the rate is not quite the values' own
// derivative.

#include <gtest/gtest.h>

#include "events/PeakSearch.h"

namespace tav {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

// A pass of four seconds whose rate falls to zero just before its end while its values still
// rise beyond it (a model's velocity off its position's derivative): the peak stays inside the
// pass, where the values' move would put it after the end.
TEST(PeakSearchTest, TheValuesMoveThePeakNoFurtherThanThePassEnds) {
    const double end = 4.0 * kSecond;
    const double rateZero = end - 0.1 * kSecond, valuePeak = end + 1.0 * kSecond;
    const auto f = [&](double t) {
        return RatedSample{t, -(t - valuePeak) * (t - valuePeak), -2.0 * (t - rateZero)};
    };
    const std::optional<RatedSample> best = HighestByRate(f, {f(0.0), f(end)}, true);
    ASSERT_TRUE(best);
    EXPECT_GE(best->t, 0.0);
    EXPECT_LE(best->t, end);
    EXPECT_NEAR(best->t, rateZero, 1e-3 * kSecond);
}

}  // namespace
}  // namespace tav
