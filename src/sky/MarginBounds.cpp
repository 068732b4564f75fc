#include "sky/MarginBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sky/Shadow.h"

namespace tav {

namespace {

constexpr double mu = 398600.4418;  // km^3 / s^2
constexpr double deg = 180.0 / std::numbers::pi;
constexpr double infinite = std::numeric_limits<double>::infinity();
// The Sun's elevation changes no faster than the Earth turns plus the Sun's own ~1 degree a
// day, degrees a second.
constexpr double sunElevationRate = 360.99 / 86400.0 + 1e-5;
// How far the model's radius and semi-major axis may stray from the two-body orbit of the
// set's mean elements: the flattening's periodic terms (some 10 km in low orbit), the gap
// between mean and osculating elements, and a month of decay.
constexpr double axisShare = 0.03;
constexpr double axisKm = 20.0;
// The flattening moves the radius as an eccentricity of up to about 0.003 would.
constexpr double eccentricityShare = 0.005;
// Below this perigee the Earth's angular radius changes too fast near the surface for the
// bounds to be worth having.
constexpr double lowestPerigeeKm = earthRadiusKm + 50.0;
// The Sun's direction seen from the satellite turns with the satellite's and the Earth's
// motion over an astronomical unit: (11 + 30.3) km/s / 1.47e8 km.
constexpr double sunTurn = 3e-7;  // rad/s
constexpr double rateMargin = 1.02;
constexpr double curvatureMargin = 1.05;

}  // namespace

std::optional<OrbitReach> OrbitReachOf(double meanMotionRevPerDay, double eccentricity) {
    if (!(meanMotionRevPerDay > 0.0) || !(eccentricity >= 0.0 && eccentricity < 0.9)) {
        return std::nullopt;
    }
    const double n = meanMotionRevPerDay * 2.0 * std::numbers::pi / 86400.0;
    const double a = std::cbrt(mu / (n * n));
    OrbitReach reach;
    const double low = a * (1.0 - axisShare) - axisKm;
    reach.perigeeKm = low * (1.0 - eccentricity);
    reach.apogeeKm = (a * (1.0 + axisShare) + axisKm) * (1.0 + eccentricity);
    reach.semiMajorHighKm = a * (1.0 + axisShare) + axisKm;
    reach.eccentricityHigh = std::min(eccentricity + eccentricityShare, 0.95);
    const double h = std::sqrt(mu * low * (1.0 - reach.eccentricityHigh * reach.eccentricityHigh));
    reach.radialSpeedKmS = mu * reach.eccentricityHigh / h;
    if (!(reach.perigeeKm > lowestPerigeeKm)) return std::nullopt;
    return reach;
}

bool WithinReach(const OrbitReach& reach, double radiusKm) {
    return radiusKm >= reach.perigeeKm && radiusKm <= reach.apogeeKm;
}

double LowestRadiusKm(const OrbitReach& reach, double ra, double rb, double width) {
    return std::max(reach.perigeeKm, std::min(ra, rb) - 0.5 * reach.radialSpeedKmS * width);
}

namespace {

// How fast the satellite can move at the lowest radius r of a stretch.
struct Motion {
    double w = 0.0;            // its direction from the Earth's centre turns this fast, rad/s
    double radialSpeed = 0.0;  // km/s
    double root = 0.0;         // sqrt(r^2 - Re^2)
    double earthRate = 0.0;    // |E'|, rad/s
};

Motion MotionAt(const OrbitReach& reach, double r) {
    Motion m;
    const double v = std::sqrt(mu * std::max(0.0, 2.0 / r - 1.0 / reach.semiMajorHighKm));
    m.w = v / r;
    m.radialSpeed = std::min(reach.radialSpeedKmS, v);
    m.root = std::sqrt(r * r - earthRadiusKm * earthRadiusKm);
    m.earthRate = earthRadiusKm * m.radialSpeed / (r * m.root);
    return m;
}

double RateOf(const Motion& m) { return rateMargin * (m.w + sunTurn + m.earthRate) * deg; }

}  // namespace

double ShadowMarginRate(const OrbitReach& reach, double rLoKm) {
    if (!(rLoKm > earthRadiusKm)) return infinite;
    return RateOf(MotionAt(reach, rLoKm));
}

MarginBound ShadowMarginBound(const OrbitReach& reach, double rLoKm, double gLoDeg, double gHiDeg) {
    const double r = rLoKm;
    if (!(r > earthRadiusKm)) return {infinite, infinite};
    const Motion m = MotionAt(reach, r);
    const double w = m.w, radialSpeed = m.radialSpeed, root = m.root;
    const double radialAcceleration = mu * reach.eccentricityHigh / (r * r);
    const double earthCurvature = earthRadiusKm * radialAcceleration / (r * root) +
                                  earthRadiusKm * radialSpeed * radialSpeed *
                                      (2.0 * r * r - earthRadiusKm * earthRadiusKm) /
                                      (r * r * root * root * root);
    MarginBound bound;
    bound.rate = RateOf(m);
    const double gLo = gLoDeg / deg, gHi = gHiDeg / deg;
    if (!(gLo > 0.0 && gHi < std::numbers::pi)) {
        bound.curvature = infinite;
        return bound;
    }
    const double sinG = std::min(std::sin(gLo), std::sin(gHi));  // sin is concave on [0, pi]
    const double turn = w + sunTurn;
    const double angleCurvature = (w * w + 2.0 * w * radialSpeed / r + turn * turn) / sinG + 1e-9;
    bound.curvature = curvatureMargin * (angleCurvature + earthCurvature) * deg;
    return bound;
}

double SunEarthAngleDeg(double shadowMarginDeg, double radiusKm) {
    const double earth =
        radiusKm > earthRadiusKm ? std::asin(earthRadiusKm / radiusKm) : std::numbers::pi;
    return shadowMarginDeg + earth * deg;
}

MarginBound SunElevationBound(double highestDeg) {
    MarginBound bound;
    bound.rate = sunElevationRate;
    const double w = sunElevationRate / deg;
    bound.curvature = highestDeg < 89.0
                          ? curvatureMargin * 2.0 * w * w * deg / std::cos(highestDeg / deg)
                          : infinite;
    return bound;
}

bool StaysPositive(double fa, double fb, double width, const MarginBound& bound) {
    if (!(fa > 0.0 && fb > 0.0)) return false;
    if (fa + fb > bound.rate * width) return true;
    const double c = bound.curvature;
    if (!(c < infinite) || !(width > 0.0)) return false;
    // Below the chord by at most c / 2 (t - a)(b - t): the lower bound fa + B t + c / 2 t^2 is
    // least at t = -B / c, positive at both ends.
    const double slope = (fb - fa) / width - 0.5 * c * width;
    const double least = -slope / c;
    if (least <= 0.0 || least >= width) return true;
    return fa - slope * slope / (2.0 * c) > 0.0;
}

}  // namespace tav
