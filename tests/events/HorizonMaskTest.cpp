// The horizon through its points: the lines between them across north, a
// notch and a hill, and the bounds a proven search takes from it (checked
// against the elevation sampled finely all round).

#include <gtest/gtest.h>

#include <cmath>

#include "events/HorizonMask.h"

namespace tav {
namespace {

// The station example: 0:5, 90:12, 180:3, 270:8, written out of order.
const HorizonMask kExample({{180, 3}, {0, 5}, {270, 8}, {90, 12}});
// A flat 10 degree horizon with a notch down to 2 degrees at 100, and a hill
// up to 30 degrees at 250.
const HorizonMask kNotchAndHill(
    {{0, 10}, {95, 10}, {100, 2}, {105, 10}, {240, 10}, {250, 30}, {260, 10}});

TEST(HorizonMask, ElevationAlongTheLines) {
    const struct {
        const HorizonMask* mask;
        double azimuth, elevation;
    } cases[] = {
        {&kExample, 0, 5},         {&kExample, 45, 8.5},
        {&kExample, 90, 12},       {&kExample, 135, 7.5},
        {&kExample, 270, 8},       {&kExample, 315, 6.5},  // across north
        {&kExample, 360, 5},       {&kExample, -45, 6.5},
        {&kExample, 405, 8.5},     {&kNotchAndHill, 97.5, 6},
        {&kNotchAndHill, 100, 2},  {&kNotchAndHill, 102.5, 6},
        {&kNotchAndHill, 180, 10}, {&kNotchAndHill, 245, 20},
        {&kNotchAndHill, 250, 30}, {&kNotchAndHill, 359, 10},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.mask->ElevationAt(c.azimuth), c.elevation, 1e-12) << c.azimuth;
    }
}

TEST(HorizonMask, FlatAndSinglePoint) {
    const HorizonMask flat(7.5);
    EXPECT_TRUE(flat.Flat());
    EXPECT_EQ(flat.ElevationAt(123), 7.5);
    EXPECT_EQ(flat.MaxElevationDeg(), 7.5);
    EXPECT_EQ(flat.SteepestSlope(), 0.0);
    // An empty list of points is flat at the minimum elevation; one point is flat at its own.
    EXPECT_EQ(HorizonMask({}, 3.0).ElevationAt(10), 3.0);
    const HorizonMask single({{200, 4}}, 3.0);
    EXPECT_EQ(single.ElevationAt(10), 4.0);
    EXPECT_EQ(single.SteepestSlope(), 0.0);
}

TEST(HorizonMask, BoundsHoldAllRound) {
    for (const HorizonMask* mask : {&kExample, &kNotchAndHill}) {
        const double slope = mask->SteepestSlope();
        double highest = -90, lowest = 90, steepest = 0;
        double previous = mask->ElevationAt(0);
        constexpr double kStep = 0.001;
        for (int i = 1; i <= 360000; ++i) {
            const double h = mask->ElevationAt(i * kStep);
            highest = std::fmax(highest, h);
            lowest = std::fmin(lowest, h);
            steepest = std::fmax(steepest, std::fabs(h - previous) / kStep);
            previous = h;
        }
        EXPECT_NEAR(mask->MaxElevationDeg(), highest, 1e-9);
        EXPECT_NEAR(mask->MinElevationDeg(), lowest, 1e-9);
        // The bound is never exceeded, and it is the steepest line, not a loose figure.
        EXPECT_LE(steepest, slope * (1 + 1e-9));
        EXPECT_NEAR(steepest, slope, 1e-6);
    }
    EXPECT_DOUBLE_EQ(kNotchAndHill.SteepestSlope(), 2.0);  // 20 degrees over 10 of azimuth
    EXPECT_DOUBLE_EQ(kExample.SteepestSlope(), 0.1);       // 90:12 down to 180:3
}

// The bend over a span, against the raised horizon sampled every thousandth of a degree: its
// steepest piece, and the changes of slope added up over the span.
TEST(HorizonMask, BendAcrossASpan) {
    const struct {
        const HorizonMask* mask;
        double from, width, floor;
    } cases[] = {
        {&kExample, 10, 50, 0},       // one line
        {&kExample, 80, 20, 0},       // over the point at 90
        {&kExample, 350, 20, 0},      // across north
        {&kExample, 170, 20, 4},      // the line meets the floor on both sides of 180
        {&kNotchAndHill, 90, 20, 0},  // the whole notch
        {&kNotchAndHill, 90, 20, 5},  // the notch cut by the floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const HorizonMask::Bend bend = c.mask->BendAcross(c.from, c.width, c.floor);
        const auto raised = [&](double a) { return std::fmax(c.floor, c.mask->ElevationAt(a)); };
        constexpr double kStep = 0.001;
        const int steps = static_cast<int>(std::lround(c.width / kStep));
        double steepest = 0, corners = 0, previous = NAN;
        for (int i = 0; i < steps; ++i) {
            const double a = c.from + i * kStep;
            const double slope = (raised(a + kStep) - raised(a)) / kStep;
            steepest = std::fmax(steepest, std::fabs(slope));
            if (!std::isnan(previous)) corners += std::fabs(slope - previous);
            previous = slope;
        }
        EXPECT_NEAR(bend.steepest, steepest, 1e-6);
        EXPECT_NEAR(bend.corners, corners, 1e-6);
    }
    // No width still allows one corner; all the way round no bound at all.
    EXPECT_DOUBLE_EQ(kNotchAndHill.BendAcross(100, 0, 0).corners, 4.0);
    EXPECT_TRUE(std::isinf(kExample.BendAcross(0, 360, 0).corners));
}

}  // namespace
}  // namespace tav
