// The brightest moment of a visible part on a made-up pass: a satellite on a straight line
// 500 km over the observer, its magnitude from the range alone, so the brightest moment is
// the closest approach, or the part's end nearest to it.
#include <gtest/gtest.h>

#include <cmath>

#include "export/PassBrightness.h"

namespace tav {
namespace {

constexpr double kJd = 2458139.0;  // 20-01-2018 12:00 UTC
constexpr double kDay = 86400.0;

// Moving at 7 km/s, closest at `closest` seconds after kJd.
PassGeometryAt LineAt(double closest) {
    return [closest](double jd) {
        PassGeometry g;
        g.observerKm = {6378.0, 0.0, 0.0};
        g.satelliteKm = {6878.0, 7.0 * ((jd - kJd) * kDay - closest), 0.0};
        return g;
    };
}

const MagnitudeAt kRangeOnly = [](const InertialVector& satellite, const InertialVector& observer,
                                  const InertialVector&) -> std::optional<double> {
    return 5.0 * std::log10(Length(satellite - observer) / 1000.0);
};

PassVisibility Part(double startS, double endS, double highestS) {
    PassVisibility v;
    v.visible = true;
    v.startJd = kJd + startS / kDay;
    v.endJd = kJd + endS / kDay;
    v.maxJd = kJd + highestS / kDay;
    return v;
}

TEST(PassBrightness, FindsTheClosestApproachOrTheNearestEnd) {
    const struct {
        double closest, start, end;
        double brightestAt;  // seconds after kJd
    } cases[] = {
        {200.0, 0.0, 600.0, 200.0},    // inside, off the samples' grid
        {7.3, 0.0, 20.0, 7.3},         // a short part: a few samples only
        {-50.0, 0.0, 300.0, 0.0},      // before the part: its start
        {900.0, 0.0, 600.0, 600.0},    // after it: its end
        {3050.0, 0.0, 7200.0, 3050.0}  // a long part, samples far apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closest);
        const PassBrightness b =
            BrightnessOf(LineAt(c.closest), kRangeOnly, Part(c.start, c.end, c.brightestAt));
        ASSERT_TRUE(b.brightest && b.atHighest);
        EXPECT_NEAR((b.brightestJd - kJd) * kDay, c.brightestAt, 1.0);
        const double expected =
            5.0 * std::log10(std::hypot(500.0, 7.0 * (c.brightestAt - c.closest)) / 1000.0);
        EXPECT_NEAR(*b.brightest, expected, 0.01);
        EXPECT_LE(*b.brightest, *b.atHighest + 1e-12);
    }
}

TEST(PassBrightness, NothingWithoutALawAPartOrALitSide) {
    const MagnitudeAt dark = [](const InertialVector&, const InertialVector&,
                                const InertialVector&) { return std::optional<double>(); };
    PassVisibility none = Part(0.0, 600.0, 300.0);
    none.visible = false;
    for (const auto& [law, part] :
         {std::pair{MagnitudeAt(), Part(0.0, 600.0, 300.0)}, std::pair{kRangeOnly, none},
          std::pair{dark, Part(0.0, 600.0, 300.0)}}) {
        const PassBrightness b = BrightnessOf(LineAt(300.0), law, part);
        EXPECT_FALSE(b.brightest);
        EXPECT_FALSE(b.atHighest);
    }
}

// The visibility search's own sample at the highest point serves its magnitude: the same
// figure, one evaluation of the model fewer.
TEST(PassBrightness, TheHighestPointComesFromTheSearchsSample) {
    int calls = 0;
    const PassGeometryAt line = LineAt(200.0);
    const PassGeometryAt counted = [&](double jd) {
        ++calls;
        return line(jd);
    };
    const PassVisibility plain = Part(0.0, 600.0, 250.0);
    const PassBrightness fromModel = BrightnessOf(counted, kRangeOnly, plain);
    const int modelCalls = calls;
    PassVisibility sampled = plain;
    sampled.maxGeometry = line(plain.maxJd);
    sampled.maxSunKm = InertialVector{1.5e8, 0.0, 0.0};
    calls = 0;
    const PassBrightness fromSample = BrightnessOf(counted, kRangeOnly, sampled);
    ASSERT_TRUE(fromModel.atHighest && fromSample.atHighest);
    EXPECT_EQ(*fromSample.atHighest, *fromModel.atHighest);
    EXPECT_EQ(fromSample.brightest, fromModel.brightest);
    EXPECT_EQ(calls, modelCalls - 1);
}

}  // namespace
}  // namespace tav
