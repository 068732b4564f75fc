#pragma once
// How fast the two margins of a pass's visibility can change: the satellite's height above the
// edge of the Earth's shadow (ShadowMarginDeg) and the Sun's elevation at the observer. With
// them the visibility search proves that a stretch of a pass keeps its light and its sky, and
// samples only where a change can be.
//
// The shadow margin is m = g - E: g the angle at the satellite between the Sun and the Earth's
// centre, E = asin(Re / r) the Earth's angular radius. The orbit's reach (OrbitReach) bounds
// the satellite's radius r, its speed (vis-viva, v^2 <= mu (2 / r - 1 / a)) and its radial
// speed and acceleration (|r'| <= mu e / h, |r''| <= mu e / r^2, with e widened for the Earth's
// flattening); its direction from the Earth's centre then turns at w <= v / r, and
//   |g'|  <= w + p,  p = the Sun's direction seen from the satellite, under 3e-7 rad/s;
//   |g''| <= (w^2 + 2 w |r'| / r + (w + p)^2) / sin g, as cos g is the dot product of two unit
//            vectors turning that fast;
//   |E'|  <= Re |r'| / (r sqrt(r^2 - Re^2)),  |E''| from |r''| and |r'|^2 likewise;
// each at the lowest radius the stretch can reach, where they are largest.
// The Sun's elevation turns with the Earth: |e'| <= the sidereal rate plus the Sun's own motion,
// and |e''| <= 2 w_E^2 / cos e, w_E that rate.
// The shadow margin's rate carries 2 % and both curvatures 5 %, for the model's periodic terms
// beyond the two-body orbit; a sample whose radius leaves the reach shows the set's orbit is
// not the model's, and the caller then gives up the proofs. A stretch between two samples keeps
// its state when the margin's two ends exceed what the rate can undo over it, or when the chord
// between them, less the curvature's sag c / 8 width^2 at most, stays clear of zero.

#include <optional>

namespace tav {

struct OrbitReach {
    double perigeeKm = 0.0, apogeeKm = 0.0;  // the radius stays within
    double semiMajorHighKm = 0.0;            // at most this semi-major axis, for the speed
    double eccentricityHigh = 0.0;           // with the flattening's share
    double radialSpeedKmS = 0.0;             // |r'| at most
};

// The reach of an orbit of this mean motion (revolutions a day) and eccentricity, widened
// for the model's perturbations and a month of decay; none for an orbit that is no ellipse.
std::optional<OrbitReach> OrbitReachOf(double meanMotionRevPerDay, double eccentricity);

bool WithinReach(const OrbitReach& reach, double radiusKm);

// The lowest radius between two samples `width` seconds apart at radii ra and rb.
double LowestRadiusKm(const OrbitReach& reach, double ra, double rb, double width);

struct MarginBound {
    double rate = 0.0;       // degrees a second
    double curvature = 0.0;  // degrees a second squared; infinite where none holds
};

// The shadow margin's bound over a stretch no lower than rLoKm whose angle g (between the Sun
// and the Earth's centre, degrees) lies in [gLoDeg, gHiDeg].
MarginBound ShadowMarginBound(const OrbitReach& reach, double rLoKm, double gLoDeg, double gHiDeg);

// Its rate alone, for the tests that need no curvature (and no sine).
double ShadowMarginRate(const OrbitReach& reach, double rLoKm);

// The angle g of ShadowMarginBound from a shadow margin and the radius it was seen at.
double SunEarthAngleDeg(double shadowMarginDeg, double radiusKm);

// The Sun's elevation's bound over a stretch whose elevation stays within +-highestDeg.
MarginBound SunElevationBound(double highestDeg);

// Whether a margin positive at both ends of a stretch `width` seconds long (fa and fb, of the
// same sign as the condition holds) provably stays so in between: from the rate, or from the
// curvature about the chord between the two.
bool StaysPositive(double fa, double fb, double width, const MarginBound& bound);

}  // namespace tav
