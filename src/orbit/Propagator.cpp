#include "orbit/Propagator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbit/Constants.h"

namespace tav {

namespace {

// Constants the orbit model has always held in single precision; they enter the double
// arithmetic with their single values, and the printed minutes depend on that.
const double kGreenwichAtZero = static_cast<double>(100.3f);  // degrees at DayNumber 0
const double kKeplerTolerance = static_cast<double>(0.05f);   // rad

// Corrections before the solver gives up on the start E = M, and again on the restart.
constexpr int kNewtonLimit = 50;

inline PolarCoords ToPolar(double x, double y) {
    PolarCoords p;
    p.radius = std::sqrt(x * x + y * y);
    if (x != 0.0) {
        // Back to degrees with the program's own pi, as every angle went in; the exact pi moves
        // azimuths in the fourth decimal.
        p.angle = std::atan(y / x) / degToRad;
        if (x < 0.0) {
            p.angle = y > 0.0 ? p.angle + 180.0 : p.angle - 180.0;
        }
    } else {
        p.angle = y > 0.0 ? 90.0 : (y < 0.0 ? -90.0 : 0.0);
    }
    return p;
}

inline RectCoords ToRect(double radius, double angle, double unit) {
    return {radius * std::cos(angle * unit), radius * std::sin(angle * unit)};
}

// Runs Newton's method from E; true when a correction of at most the tolerance was applied.
inline bool Newton(double M, double e, double& E) {
    for (int i = 0; i < kNewtonLimit; ++i) {
        double dE = (M - E + e * std::sin(E)) / (1.0 - e * std::cos(E));
        E = E + dE;
        if (std::fabs(dE) <= kKeplerTolerance) {
            return true;
        }
    }
    return false;
}

// Ascending node east of the observer's meridian, degrees, at UTC t, dt after perigee time.
inline double NodeEast(const ElementSet& set, double t, double dt, const Qth& qth) {
    return (set.raan - kGreenwichAtZero - siderealRate * t - static_cast<double>(qth.longitude)) +
           set.raanRate * dt;
}

}  // namespace

PolarCoords RectToPolar(double x, double y) { return ToPolar(x, y); }

RectCoords PolarToRect(double radius, double angle, double unit) {
    return ToRect(radius, angle, unit);
}

double SolveKepler(double M, double e) {
    double E = M;
    if (Newton(M, e, E)) {
        return E;
    }
    // From E = M the iteration can cycle for high eccentricities (e = 0.99, M = 0.0615 never
    // settles). From the middle of M's revolution it converges for every e below 1.
    constexpr double pi = std::numbers::pi;
    E = pi + 2.0 * pi * std::floor(M / (2.0 * pi));
    Newton(M, e, E);
    // Only input the model refuses (e of 1 or more, a value that is not finite) gets here
    // unconverged; it still gets a finite answer.
    return std::isfinite(E) ? E : 0.0;
}

double KeplerErrorBound(double e, double oneMinusECosE) {
    const double lastCorrection = std::min(static_cast<double>(kKeplerTolerance), e / (1.0 - e));
    return e * lastCorrection * lastCorrection / oneMinusECosE;
}

TopocentricVector TopocentricState(const ElementSet& set, double T, double offsetDays,
                                   const Qth& qth) {
    if (!set.predictable) {
        return {0.0, 0.0, 0.0};
    }
    const double t = T - offsetDays;
    const double dt = t - set.perigeeTime;

    // Mean anomaly in radians, never reduced to one revolution.
    const double nt = set.meanMotionRad + set.decayRad * dt;
    const double M = nt * dt;

    const double N = NodeEast(set, t, dt, qth);

    const double e = set.eccentricity;
    const double E = SolveKepler(M, e);

    // Orbital plane, in semi-major axes, then in Earth radii from the centre.
    const PolarCoords orbit = ToPolar(std::cos(E) - e, set.minorAxisRatio * std::sin(E));
    const double r = set.semiMajorAxis * orbit.radius;
    const double u = set.argPerigee + orbit.angle + set.perigeeRate * dt;
    const RectCoords plane = ToRect(r, u, degToRad);
    const RectCoords tilted = ToRect(plane.y, set.inclination, degToRad);  // x: ye, y: z
    const PolarCoords equator = ToPolar(plane.x, tilted.x);
    const RectCoords earth = ToRect(equator.radius, equator.angle + N, degToRad);

    // From the observer on the unit sphere: turn the meridian plane so U points to the zenith.
    const double latitude = static_cast<double>(qth.latitude);
    const double phi = latitude * degToRad;
    const PolarCoords meridian = ToPolar(earth.x - std::cos(phi), tilted.y - std::sin(phi));
    const RectCoords local = ToRect(meridian.radius, meridian.angle - latitude + 90.0, degToRad);
    return {local.x, earth.y, local.y};
}

namespace {

// The line from the observer to the satellite and its rate (per day), in Earth radii, in the
// frame of the observer's meridian where the observer stands still on the unit sphere.
struct MeridianMotion {
    double dx, dy, dz, xDot, yDot, zDot, phi;
};

MeridianMotion MotionFrom(const ElementSet& set, double T, double offsetDays, const Qth& qth) {
    const double t = T - offsetDays;
    const double dt = t - set.perigeeTime;
    const double nt = set.meanMotionRad + set.decayRad * dt;
    const double e = set.eccentricity;
    const double E = SolveKepler(nt * dt, e);
    const double denominator = 1.0 - e * std::cos(E);
    // Rates per day: the mean anomaly's, the eccentric anomaly's, the radius's (Earth radii)
    // and the argument of latitude's and node's (radians, in the model's own degrees).
    const double mDot = set.meanMotionRad + 2.0 * set.decayRad * dt;
    const double eDot = mDot / denominator;
    const PolarCoords orbit = ToPolar(std::cos(E) - e, set.minorAxisRatio * std::sin(E));
    const double r = set.semiMajorAxis * orbit.radius;
    const double rDot = set.semiMajorAxis * e * std::sin(E) * eDot;
    const double uDot = set.minorAxisRatio * eDot / denominator + set.perigeeRate * degToRad;
    const double nDot = (set.raanRate - siderealRate) * degToRad;

    const double U = (set.argPerigee + orbit.angle + set.perigeeRate * dt) * degToRad;
    const double I = set.inclination * degToRad;
    const double N = NodeEast(set, t, dt, qth) * degToRad;
    const double px = r * std::cos(U), py = r * std::sin(U);
    const double pxDot = rDot * std::cos(U) - r * std::sin(U) * uDot;
    const double pyDot = rDot * std::sin(U) + r * std::cos(U) * uDot;
    const double ye = py * std::cos(I), z = py * std::sin(I);
    const double yeDot = pyDot * std::cos(I), zDot = pyDot * std::sin(I);
    const double X = std::cos(N) * px - std::sin(N) * ye;
    const double Y = std::sin(N) * px + std::cos(N) * ye;
    const double xDot = std::cos(N) * pxDot - std::sin(N) * yeDot - nDot * Y;
    const double yDot = std::sin(N) * pxDot + std::cos(N) * yeDot + nDot * X;

    const double phi = static_cast<double>(qth.latitude) * degToRad;
    return {X - std::cos(phi), Y, z - std::sin(phi), xDot, yDot, zDot, phi};
}

}  // namespace

double RangeRateKmS(const ElementSet& set, double T, double offsetDays, const Qth& qth) {
    if (!set.predictable) return 0.0;
    const MeridianMotion m = MotionFrom(set, T, offsetDays, qth);
    const double range = std::sqrt(m.dx * m.dx + m.dy * m.dy + m.dz * m.dz);
    if (!(range > 0.0)) return 0.0;
    return (m.dx * m.xDot + m.dy * m.yDot + m.dz * m.zDot) / range * listingEarthRadiusKm / 86400.0;
}

double SineElevationRate(const ElementSet& set, double T, double offsetDays, const Qth& qth) {
    if (!set.predictable) return 0.0;
    const MeridianMotion m = MotionFrom(set, T, offsetDays, qth);
    const double range2 = m.dx * m.dx + m.dy * m.dy + m.dz * m.dz;
    if (!(range2 > 0.0)) return 0.0;
    // The height over the horizon plane is the line's part along the zenith (cos phi, 0, sin phi).
    const double up = m.dx * std::cos(m.phi) + m.dz * std::sin(m.phi);
    const double upDot = m.xDot * std::cos(m.phi) + m.zDot * std::sin(m.phi);
    const double along = m.dx * m.xDot + m.dy * m.yDot + m.dz * m.zDot;
    return (upDot * range2 - up * along) / (range2 * std::sqrt(range2));
}

double AscendingNodeEast(const ElementSet& set, double T, double offsetDays, const Qth& qth) {
    const double t = T - offsetDays;
    return NodeEast(set, t, t - set.perigeeTime, qth);
}

LookAngles LookAnglesFrom(const TopocentricVector& v) {
    const PolarCoords horizontal = ToPolar(v.south, v.east);
    const PolarCoords vertical = ToPolar(horizontal.radius, v.up);
    return {vertical.angle, 180.0 - horizontal.angle};
}

double SlantRangeKm(const TopocentricVector& v) {
    return std::sqrt(v.south * v.south + v.east * v.east + v.up * v.up) * listingEarthRadiusKm;
}

LookAngles PropagateSatellite(const ElementSet& set, double T, double offsetDays, const Qth& qth) {
    if (!set.predictable) {
        return {-90.0, 0.0};
    }
    return LookAnglesFrom(TopocentricState(set, T, offsetDays, qth));
}

}  // namespace tav
