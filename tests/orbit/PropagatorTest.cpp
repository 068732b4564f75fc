/*
 * Checks the orbit arithmetic from the bottom up: the polar conversions, the solver for Kepler's
 * equation, the constants derived from an element set, and the look angles computed from them.
 * PrepareDerivedConstants works in place on an ElementSet, filling the derived fields and the
 * predictable flag; PropagateSatellite reads that same set, so the tests prepare a set again after
 * changing an element and before predicting with it. Expected values are compared exactly where
 * the arithmetic must not be rearranged, and within a stated tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orbit/Calendar.h"
#include "orbit/Constants.h"
#include "orbit/Propagator.h"
#include "support/ExampleSets.h"

namespace tav {
namespace {

// The look angles in the example tables hold for this position alone; moving the observer means
// working them out again.
const Qth kObserver{8.9f, 51.9f};

// Look angles must round to the four decimals given. Half a unit, not a whole one: degrees
// taken with the exact pi instead of the program's turn 27.9154 into 27.9155.
constexpr double kHalfDigit = 0.5e-4;

// How far E misses Kepler's equation, in radians. A small residual does not prove that E is near
// the root: the left side grows with slope 1 - e cos E, which is only 0.01 near perigee at e =
// 0.99.
double KeplerResidual(double E, double M, double e) { return std::fabs(E - e * std::sin(E) - M); }

TEST(RectToPolarTest, AngleLiesInMinus180To180) {
    const struct {
        double x, y, radius, angle;
    } cases[] = {
        {-1, 0, 1, -180},
        {0, 0, 0, 0},
        {0, -2, 2, -90},
        {0, 3, 3, 90},
        {1, 0, 1, 0},
        {1, 1, std::sqrt(2.0), 45},
        {-1, 1, std::sqrt(2.0), 135},
        {-1, -1, std::sqrt(2.0), -135},
    };
    for (const auto& c : cases) {
        PolarCoords p = RectToPolar(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.radius, c.radius) << c.x << "," << c.y;
        // Degrees come from the program's pi, a few millionths off the exact angle.
        EXPECT_NEAR(p.angle, c.angle, 1e-5) << c.x << "," << c.y;
    }
    // The table above allows 1e-5, which would let a slightly rounded angle pass. On the axes the
    // result must be exact, and the negative x axis must read -180, not 180.
    EXPECT_EQ(RectToPolar(-1, 0).angle, -180.0);
    EXPECT_EQ(RectToPolar(0, -2).angle, -90.0);
}

TEST(PolarToRectTest, TakesDegreesOrRadians) {
    const struct {
        // The unit is the factor that turns the angle into radians. The last row passes 1.0, so
        // its 0.5 is already in radians: x = 3 cos 0.5 = 2.6327.
        double radius, angle, unit, x, y;
    } cases[] = {
        {2.0, 0.0, degToRad, 2.0, 0.0},
        {2.0, 90.0, degToRad, 0.0, 2.0},
        {2.0, -180.0, degToRad, -2.0, 0.0},
        {3.0, 0.5, 1.0, 2.6327476856711183, 1.4382766158126083},
    };
    for (const auto& c : cases) {
        RectCoords r = PolarToRect(c.radius, c.angle, c.unit);
        EXPECT_NEAR(r.x, c.x, 1e-6) << c.angle;
        EXPECT_NEAR(r.y, c.y, 1e-6) << c.angle;
    }
}

TEST(PrepareDerivedConstantsTest, LowOrbitExample) {
    ElementSet set = ExampleLowOrbit();
    PrepareDerivedConstants(set);
    EXPECT_TRUE(set.predictable);
    // The example stands a quarter revolution before perigee at 14.2 revolutions a day, so perigee
    // comes 0.25 / 14.2 = 0.017605634 day after the epoch 5601.5.
    EXPECT_NEAR(set.perigeeTime, 5601.517605634, 1e-9);
    EXPECT_NEAR(set.semiMajorAxis, 1.128863579, 1e-9);
    EXPECT_NEAR(set.raanRate, 0.976406674, 1e-9);
    EXPECT_NEAR(set.perigeeRate, -2.905593453, 1e-9);
    // Revolutions a day times two of the program's pi: 14.2 * 6.2831856 = 89.22123552. The exact
    // pi would give a value about 4e-6 lower and fail here.
    EXPECT_NEAR(set.meanMotionRad, 89.22123552, 1e-8);
    EXPECT_NEAR(set.minorAxisRatio, 0.99999928, 1e-8);
    EXPECT_EQ(set.decayRad, 0.0);
}

TEST(PrepareDerivedConstantsTest, HighOrbitExample) {
    ElementSet set = ExampleHighOrbit();
    PrepareDerivedConstants(set);
    EXPECT_TRUE(set.predictable);
    EXPECT_NEAR(set.perigeeTime, 5601.486753564, 1e-9);
    EXPECT_NEAR(set.semiMajorAxis, 4.040496678, 1e-9);
    // Both rates have the opposite sign to those of the low orbit, so the two examples together
    // catch a sign lost in either formula.
    EXPECT_NEAR(set.raanRate, -0.176743992, 1e-9);
    EXPECT_NEAR(set.perigeeRate, 0.078553356, 1e-9);
    EXPECT_DOUBLE_EQ(set.decayRad, -0.000001 * 2.0 * 3.1415928);
    // The ratio of the minor to the major axis, sqrt(1 - e * e), is about 0.694 for this long
    // ellipse, against nearly 1 for the low orbit.
    EXPECT_DOUBLE_EQ(set.minorAxisRatio, std::sqrt(1.0 - 0.72 * 0.72));
}

TEST(PrepareDerivedConstantsTest, PerigeeNearestTheEpoch) {
    // Up to 180 degrees the last perigee before the epoch, beyond it the next one.
    const struct {
        // Days from the epoch to the chosen perigee. At 90 degrees a quarter revolution has passed
        // since perigee, which puts it 0.25 / 14.2 = 0.0176 day back. Between 180 and 180.000001
        // the choice jumps by one whole revolution, from -0.5 / 14.2 to 0.5 / 14.2.
        double meanAnomaly, perigeeFromEpoch;
    } cases[] = {
        {0.0, 0.0},           {90.0, -0.25 / 14.2}, {180.0, -0.5 / 14.2}, {180.000001, 0.5 / 14.2},
        {270.0, 0.25 / 14.2},
    };
    for (const auto& c : cases) {
        ElementSet set = ExampleLowOrbit();
        set.meanAnomaly = c.meanAnomaly;
        PrepareDerivedConstants(set);
        EXPECT_NEAR(set.perigeeTime - 5601.5, c.perigeeFromEpoch, 1e-9) << c.meanAnomaly;
    }
}

TEST(PropagateSatelliteTest, LowOrbitExample) {
    ElementSet set = ExampleLowOrbit();
    PrepareDerivedConstants(set);
    const struct {
        // T and offsetDays are both in days. The third row moves both by 1/24 and must repeat the
        // angles of the first, so the offset has to be taken off T before the prediction. The
        // second row keeps a satellite below the horizon at its true negative elevation.
        double T, offsetDays, elevation, azimuth;
    } cases[] = {
        {5602.44, 0.0, 50.9201, 27.9154},
        {5601.5, 0.0, -59.2043, 36.7437},
        {5602.44 + 1.0 / 24.0, 1.0 / 24.0, 50.9201, 27.9154},  // local time, one hour ahead
    };
    for (const auto& c : cases) {
        LookAngles look = PropagateSatellite(set, c.T, c.offsetDays, kObserver);
        EXPECT_NEAR(look.elevation, c.elevation, kHalfDigit) << c.T;
        EXPECT_NEAR(look.azimuth, c.azimuth, kHalfDigit) << c.T;
    }
}

TEST(PropagateSatelliteTest, HighOrbitExample) {
    ElementSet set = ExampleHighOrbit();
    PrepareDerivedConstants(set);
    LookAngles look = PropagateSatellite(set, 5601.8425, 0.0, kObserver);
    EXPECT_NEAR(look.elevation, 46.3024, kHalfDigit);
    EXPECT_NEAR(look.azimuth, 262.0017, kHalfDigit);
}

TEST(PropagateSatelliteTest, AzimuthFromNorthThroughEast) {
    ElementSet set = ExampleHighOrbit();
    PrepareDerivedConstants(set);
    // Two days in steps of 0.01 day, about 200 positions. The azimuth range is open at 0 and
    // closed at 360, so due north has to come out as 360.
    for (double T = 5601.5; T < 5603.5; T += 0.01) {
        LookAngles look = PropagateSatellite(set, T, 0.0, kObserver);
        ASSERT_GT(look.azimuth, 0.0) << T;
        ASSERT_LE(look.azimuth, 360.0) << T;
        ASSERT_GE(look.elevation, -90.0) << T;
        ASSERT_LE(look.elevation, 90.0) << T;
    }
}

TEST(SolveKeplerTest, NearCircularOrbitTakesOneNewtonStep) {
    // A set for which the plain iteration converges keeps exactly its result.
    const double M = 2.0, e = 0.0012;
    // Newton's step from the starting value E = M. The correction is about 0.00109 rad, small
    // enough to stop after it. The comparison below is exact, so even a regrouping of this formula
    // in the solver can fail the test.
    const double once = M + (e * std::sin(M)) / (1.0 - e * std::cos(M));
    EXPECT_EQ(SolveKepler(M, e), once);
}

// Roots of E - e sin E = M found by bisection to full double precision.
TEST(SolveKeplerTest, MatchesKnownSolutions) {
    const struct {
        // The tolerance follows the last correction taken, not the eccentricity alone. For M =
        // 0.5, e = 0.1 the first correction is 0.0526 rad, above the 0.05 limit, so a second
        // follows and 1e-9 is met. For M = 10, e = 0.05 the first is -0.026 rad and ends the
        // search, leaving an error that needs 1e-4.
        double M, e, root, tolerance;
    } cases[] = {
        {2.0, 0.0012, 2.0010906116378697, 1e-9},  {0.5, 0.1, 0.5524799869065704, 1e-9},
        {-2.5, 0.3, -2.643361693260042, 1e-6},    {10.0, 0.05, 9.973902947084742, 1e-4},
        {3.0, 0.5, 3.047150774702394, 1e-4},      {1.0, 0.72, 1.7127571416982672, 1e-3},
        {0.0615, 0.99, 0.6970044105390722, 5e-3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SolveKepler(c.M, c.e), c.root, c.tolerance) << "M " << c.M << " e " << c.e;
    }
}

TEST(SolveKeplerTest, StopsAtTheToleranceNotBeyond) {
    // e = 0.72: the third correction is the first of at most 0.05 rad, and the
    // answer is that iterate, 0.00013 rad short of the root the listings
    // never asked for.
    const double E = SolveKepler(1.0, 0.72);
    EXPECT_NEAR(E, 1.7128901709066342, 1e-12);
    // One more Newton step would land far closer to the root than 1e-4, so this fails if the
    // solver is made to iterate further.
    EXPECT_GT(std::fabs(E - 1.7127571416982672), 1e-4);
}

TEST(SolveKeplerTest, HighEccentricitiesConvergeWhereNewtonCycles) {
    // From E = M this one cycles and never reaches the tolerance.
    double E = SolveKepler(0.0615, 0.99);
    ASSERT_TRUE(std::isfinite(E));
    EXPECT_LE(KeplerResidual(E, 0.0615, 0.99), 0.05);

    // Covers several revolutions on both sides of zero, with a step that is no simple fraction of
    // a turn. The roots are not known here, so the residual is judged instead.
    for (double e : {0.9, 0.97, 0.99, 0.999, 0.99999}) {
        for (double M = -40.0; M < 40.0; M += 0.0137) {
            double found = SolveKepler(M, e);
            ASSERT_LE(KeplerResidual(found, M, e), 0.05) << "M " << M << " e " << e;
        }
    }
}

TEST(SolveKeplerTest, InputTheModelRefusesStillReturns) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a loop waiting only for a small correction would not end.
    // That these calls return matters as much as the finite result.
    EXPECT_TRUE(std::isfinite(SolveKepler(nan, 0.5)));
    EXPECT_TRUE(std::isfinite(SolveKepler(1.0, nan)));
    EXPECT_TRUE(std::isfinite(SolveKepler(1.0, 1.5)));
}

TEST(PrepareDerivedConstantsTest, UnusableSetsTakeNoPart) {
    // These are constexpr so that the lambdas below can read them without a capture. A lambda with
    // a capture would not convert to the plain function pointer in spoil.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        void (*spoil)(ElementSet&);
    } cases[] = {
        {"empty name", [](ElementSet& s) { s.satName.clear(); }},
        {"eccentricity 1", [](ElementSet& s) { s.eccentricity = 1.0; }},
        {"eccentricity 1.5", [](ElementSet& s) { s.eccentricity = 1.5; }},
        {"negative eccentricity", [](ElementSet& s) { s.eccentricity = -0.1; }},
        {"mean motion 0", [](ElementSet& s) { s.meanMotion = 0.0; }},
        {"negative mean motion", [](ElementSet& s) { s.meanMotion = -14.2; }},
        {"mean motion NaN", [](ElementSet& s) { s.meanMotion = nan; }},
        {"eccentricity NaN", [](ElementSet& s) { s.eccentricity = nan; }},
        {"raan infinite", [](ElementSet& s) { s.raan = inf; }},
        {"epoch NaN", [](ElementSet& s) { s.epoch = nan; }},
        {"decay infinite", [](ElementSet& s) { s.decayRate = -inf; }},
        {"inclination NaN", [](ElementSet& s) { s.inclination = nan; }},
        // Finite elements whose constants overflow: the axis underflows to nothing.
        {"mean motion 1e300", [](ElementSet& s) { s.meanMotion = 1e300; }},
        // Finite sets whose prediction would overflow at a listing time.
        {"epoch beyond any date", [](ElementSet& s) { s.epoch = 1.7e308; }},
        {"decay 1e300", [](ElementSet& s) { s.decayRate = 1e300; }},
        {"raan at the double limit", [](ElementSet& s) { s.raan = 1.79e308; }},
        {"argument of perigee 1e301", [](ElementSet& s) { s.argPerigee = -1e301; }},
        {"mean motion 1e-300", [](ElementSet& s) { s.meanMotion = 1e-300; }},
    };
    for (const auto& c : cases) {
        ElementSet set = ExampleLowOrbit();
        PrepareDerivedConstants(set);  // a slot reused from an earlier load
        ASSERT_TRUE(set.predictable);
        c.spoil(set);
        PrepareDerivedConstants(set);
        EXPECT_FALSE(set.predictable) << c.what;
        // The first preparation filled these fields with good values. Zeros show that the refusal
        // clears them, rather than only lowering the flag over stale numbers.
        for (double derived : {set.perigeeTime, set.semiMajorAxis, set.raanRate, set.perigeeRate,
                               set.meanMotionRad, set.decayRad, set.minorAxisRatio}) {
            EXPECT_EQ(derived, 0.0) << c.what;
        }
        // A refused set can still be propagated: it reports the lowest possible elevation, which
        // keeps it below the horizon, and an azimuth that is a real number.
        LookAngles look = PropagateSatellite(set, 5602.44, 0.0, kObserver);
        EXPECT_EQ(look.elevation, -90.0) << c.what;
        EXPECT_TRUE(std::isfinite(look.azimuth)) << c.what;
    }
}

TEST(PrepareDerivedConstantsTest, CircularAndOddAnglesArePredictable) {
    ElementSet set = ExampleLowOrbit();
    set.eccentricity = 0.0;
    set.meanAnomaly = 720.5;  // angles are never reduced, and beyond 360 they still work
    set.raan = -30.0;
    PrepareDerivedConstants(set);
    EXPECT_TRUE(set.predictable);
    EXPECT_EQ(set.minorAxisRatio, 1.0);
    LookAngles look = PropagateSatellite(set, 5602.0, 0.0, kObserver);
    EXPECT_TRUE(std::isfinite(look.elevation));
}

}  // namespace
}  // namespace tav
