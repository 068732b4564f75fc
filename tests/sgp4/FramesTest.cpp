// Sidereal time, the WGS-84 observer and the look from it: the steps from SGP4's TEME state to
// what a user points at.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sgp4/Frames.h"

namespace tav {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(Frames, SiderealTimeOfTheTextbookExample) {
    // 20 August 1992 12:14 UT1: 152.578788 degrees.
    EXPECT_NEAR(GreenwichSiderealAngle(2448854.5 + (12.0 + 14.0 / 60.0) / 24.0) / kDeg, 152.578788,
                1e-6);
    // J2000.0 noon: 280.46061837 degrees.
    EXPECT_NEAR(GreenwichSiderealAngle(2451545.0) / kDeg, 280.46061837, 1e-6);
}

TEST(Frames, ObserversOnTheEllipsoid) {
    const struct {
        Observer observer;
        Vec3 expected;
    } cases[] = {
        {{0.0, 0.0, 0.0}, {6378.137, 0.0, 0.0}},
        {{0.0, 90.0, 1000.0}, {0.0, 6379.137, 0.0}},
        {{90.0, 0.0, 0.0}, {0.0, 0.0, 6356.752314}},
        {{-90.0, 45.0, -500.0}, {0.0, 0.0, -6356.252314}},
    };
    for (const auto& c : cases) {
        const Vec3 p = ObserverPosition(c.observer);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6);
        EXPECT_NEAR(p.z, c.expected.z, 1e-6);
    }
}

// A point along the observer's normal is at the zenith; one due north on the horizon plane has
// azimuth 0 and one due east 90; the range rate is the velocity along the line of sight.
TEST(Frames, LookAnglesRangeAndRate) {
    const Observer o{51.9, 8.9, 120.0};
    const Vec3 site = ObserverPosition(o);
    const Vec3 up = ZenithOf(o);
    const Vec3 east{-std::sin(8.9 * kDeg), std::cos(8.9 * kDeg), 0.0};
    const Vec3 north{-std::sin(51.9 * kDeg) * std::cos(8.9 * kDeg),
                     -std::sin(51.9 * kDeg) * std::sin(8.9 * kDeg), std::cos(51.9 * kDeg)};
    auto at = [&](const Vec3& d, double km, const Vec3& v) {
        return LookFrom(o, site, {{site.x + km * d.x, site.y + km * d.y, site.z + km * d.z}, v});
    };
    const LookState zenith = at(up, 500.0, {2.0 * up.x, 2.0 * up.y, 2.0 * up.z});
    EXPECT_NEAR(zenith.elevation, 90.0, 1e-9);
    EXPECT_NEAR(zenith.rangeKm, 500.0, 1e-9);
    EXPECT_NEAR(zenith.rangeRateKmS, 2.0, 1e-12);
    const LookState northward = at(north, 2000.0, {-3.0 * north.x, -3.0 * north.y, -3.0 * north.z});
    EXPECT_NEAR(northward.elevation, 0.0, 1e-9);
    EXPECT_NEAR(northward.azimuth, 0.0, 1e-9);
    EXPECT_NEAR(northward.rangeRateKmS, -3.0, 1e-12);
    const LookState eastward = at(east, 2000.0, {7.0 * up.x, 7.0 * up.y, 7.0 * up.z});
    EXPECT_NEAR(eastward.azimuth, 90.0, 1e-9);
    EXPECT_NEAR(eastward.rangeRateKmS, 0.0, 1e-12);  // moving across the line of sight
}

// TEME to Earth-fixed: a point on the TEME x axis lies at minus the sidereal angle, and a point
// at rest in TEME moves westward with the Earth's rotation under it.
TEST(Frames, EarthFixedStateTurnsWithTheEarth) {
    const double jd = 2451545.0;
    const double theta = GreenwichSiderealAngle(jd);
    Sgp4State s;
    s.position = {7000.0, 0.0, 0.0};
    const EarthFixedState e = EarthFixedOf(s, jd);
    EXPECT_NEAR(e.position.x, 7000.0 * std::cos(theta), 1e-9);
    EXPECT_NEAR(e.position.y, -7000.0 * std::sin(theta), 1e-9);
    const double speed = std::hypot(e.velocity.x, e.velocity.y);
    EXPECT_NEAR(speed, 7000.0 * kEarthRotationRadS, 1e-12);
    // Westward: the velocity turns the position clockwise seen from the north.
    EXPECT_LT(e.position.x * e.velocity.y - e.position.y * e.velocity.x, 0.0);
}

}  // namespace
}  // namespace tav
