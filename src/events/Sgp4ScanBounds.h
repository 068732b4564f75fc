#pragma once
// How long SGP4's satellite provably stays up or down from a sample, for the scan of
// events/Sgp4Passes: the satellite is up exactly when its height over the observer's horizon
// plane, f, is positive. Four proofs; the scan takes the longest.
//
// - Second order, near the horizon: f's rate is the relative velocity along the zenith (SGP4's
//   velocity, within kVelocityMargin of its position's derivative), and its second derivative is
//   at most the gravity at the orbit's lowest radius plus the Coriolis and centrifugal terms of
//   the turning frame at its highest speed and radius (with a margin of half of it).
// - Bent, below the horizon: above the plane through the Earth's centre parallel to the
//   horizon, gravity pulls f down by at least its share along the zenith at the highest radius,
//   which outweighs the turning frame's terms for a low orbit (kPullMargin on both): f rises no
//   faster than the parabola from its fastest rate bent down by that pull, so a satellite that
//   nears the horizon too slowly stays down past its approach (while f keeps above a floor a
//   fifth of the way to the Earth's centre plane, by the curvature bound).
// - First order, far from it: f > 0 exactly when the angle between the satellite's direction from
//   the Earth's centre and the zenith is below the cone acos(k / r) (k the observer's distance
//   from the centre along its zenith, r the satellite's radius). That angle turns at most at the
//   satellite's largest speed across its direction over its lowest radius, plus the Earth's turn,
//   and the cone is widest at the highest radius: from the far side of a low orbit a step covers
//   most of the way round.
// - The orbit: the satellite keeps within kPlaneSwing (ten times SGP4's short-period swing of
//   its plane, and the velocity's margin seen across the orbit) of the plane of its sample's
//   position and inertial velocity for an orbit, while that plane turns in space at most at
//   twice its own J2 precession and the zenith at the Earth's turn times the zenith's distance
//   from the pole. Seen through the satellite's foot on the plane (the nearest point of the
//   plane's great circle), the satellite may be up only while the foot lies on the arc of that
//   circle within the widest cone widened by the stray from the plane, the precession and the
//   zenith's travel so far, and is surely up while it lies on the arc within the narrowest cone
//   narrowed by them. While the zenith lies farther from the plane than the widened cone, no
//   phase of the orbit is up (for orbits on end). The foot moves forward along the circle at
//   most at the largest angular speed (the largest speed across the lowest radius, over the
//   cosine of the stray) and at least at the angular speed of the sample's angular momentum,
//   less kMomentumShare and the velocity's margin, at the highest radius. Down, it stays down
//   while the foot has not reached the arc ahead at its widest within the stretch and has left
//   the arc behind (by its own distance from it, or by the near proofs' span and the foot's least
//   travel after it): from just after a set one step covers the far side of the Earth, to where
//   the next rise can first be. Up, it stays up while the foot has not passed the narrowed arc's
//   far end and its near end has not caught up with it (alike): from just after a rise one step
//   covers the pass to a minute or so before its set.
//
// The set's own band of radius and speed comes from its mean elements: the perigee and apogee
// widened by 0.5 % of the semi-major axis and 20 km, far beyond SGP4's short-period terms (a few
// kilometres), and the speed of that lowest radius on the widest ellipse. Drag and the deep-space
// terms move the band slowly next to a scan step, so a band that gives way shows first at a
// sample inside its inner half: from then on the set gets the catalogue's worst case (the surface
// gravity, the escape speed, twice the apogee and two Earth radii), and so does a set whose mean
// elements give no band.

#include <optional>

#include "events/TwoBodyCrossing.h"
#include "sgp4/Frames.h"

namespace tav {

// How far SGP4's velocity may lie from the derivative of its position, km/s.
inline constexpr double kVelocityMargin = 0.02;
// How far the satellite may stray within an orbit from the plane of one sample's position and
// velocity, beyond the tilt the velocity's margin gives it and its J2 precession, radians: J2
// swings a low orbit's plane by about a thousandth.
inline constexpr double kPlaneSwing = 0.01;
// The bent proof takes gravity along the zenith this much weaker, and the turning frame's terms
// this much stronger: SGP4's acceleration lies within a few thousandths of the two-body
// gravity's (J2's share) plus the frame's.
inline constexpr double kPullMargin = 1.05;
// How far the angular momentum's size may stray within an orbit from one sample's, as a share:
// ten times J2's short-period swing of it.
inline constexpr double kMomentumShare = 0.01;

// What the orbit's and the angle's proofs take from one sample, whichever way they look from it:
// a leap's sample is proven backwards and then stepped on from, so it is worked out once.
struct ScanPoint {
    bool ready = false;
    bool plane = false;  // the sample gives an orbit's plane (radius and momentum)
    double radius = 0.0;
    double angle = 0.0;  // between the satellite's direction (its foot's) and the zenith
    double across = 0.0, cosOff = 0.0;  // the sine and cosine of the zenith's angle from the plane
    double past = 0.0;                  // the foot's travel past the zenith's foot, forwards
    double c0 = 0.0, arc0 = 0.0;        // the cone on the plane, and half its arc, at the sample
    double fastest = 0.0, least = 0.0;  // the foot's angular speeds
};

class Sgp4ScanBounds {
public:
    // For mean motion n (rad/min, SGP4's own) and eccentricity e, seen from an observer at site
    // with zenith (Earth-fixed, km).
    Sgp4ScanBounds(double meanMotion, double eccentricity, const Vec3& site, const Vec3& zenith);

    // The largest radius and speed of any orbit the bounds hold for: a sample beyond either is
    // no orbit at all.
    double RadiusCap() const { return radiusCap_; }
    double SpeedCap() const { return speedCap_; }

    // A sample at this radius (km) and speed (km/s): one outside the set's band's inner half
    // turns the set's own bounds off for the rest of the search.
    void Saw(double radius, double speed);

    // Seconds for which the satellite provably stays up (f > 0) or down from a sample with
    // height f over the horizon plane (km), its rate (km/s) and its Earth-fixed state.
    // Backwards (rate and time reversed) where not forward; *byOrbit says whether the orbit's
    // proof gave the span, which already reaches to the next possible rise.
    // *point keeps what the sample's later proofs can reuse (it must be one sample's alone).
    double ProvenSeconds(double f, double rate, const EarthFixedState& state, bool forward = true,
                         bool* byOrbit = nullptr, ScanPoint* point = nullptr) const;

    // Whether `held` seconds already proven plus ProvenSeconds would reach `seconds`: the
    // cheaper proofs are tried first.
    bool Proves(double held, double seconds, double f, double rate, const EarthFixedState& state,
                bool forward, ScanPoint* point) const;

    // Seconds from a sample to where f would cross zero, and the rate it would cross with (a
    // guess, never a proof): on the two-body orbit through the sample, found from where the
    // parabola through it with the gravity and the frame's terms there crosses; none when that
    // parabola does not approach zero within an hour, or the orbit does not cross near it.
    std::optional<CrossingGuess> GuessCrossing(double f, double rate,
                                               const EarthFixedState& state) const;

    // Seconds either side of a crossing at which f's rate is `rate` (km/s) in which f provably
    // keeps the sign it has there: that crossing is the only one.
    double CrossingReach(double rate) const;

    bool OwnBand() const { return ownBand_; }

private:
    double Curvature() const { return ownBand_ ? ownCurvature_ : worstCurvature_; }
    double AngleSeconds(double f, const ScanPoint& point) const;
    double BentSeconds(double f, double rate) const;
    double SecondOrderSeconds(double f, double rate) const;
    std::optional<double> HeightBend(const EarthFixedState& state) const;
    void Fill(double f, const EarthFixedState& state, ScanPoint* point) const;
    double OrbitSeconds(const ScanPoint& point, bool up, bool forward, double near) const;

    double k_ = 0.0;  // the observer's distance from the Earth's centre along its zenith, km
    double radiusCap_ = 0.0, speedCap_ = 0.0, worstCurvature_ = 0.0;
    bool ownBand_ = false;
    double rLow_ = 0.0, rHigh_ = 0.0, vHigh_ = 0.0;  // the set's own band
    double guardLow_ = 0.0, guardHigh_ = 0.0, guardSpeed_ = 0.0;
    double ownCurvature_ = 0.0, turnRate_ = 0.0, coneHigh_ = 0.0, coneLow_ = 0.0;
    Vec3 zenith_{};
    double planeTurn_ = 0.0, period_ = 0.0;      // rad/s, s
    double zenithTurn_ = 0.0, phaseRate_ = 0.0;  // rad/s
    double grow_ = 0.0;                     // how fast the cones on the plane grow or shrink, rad/s
    double coneUp_ = 0.0, coneDown_ = 0.0;  // the narrowest and widest cones with the margin
    double sinConeDown_ = 0.0;
    double frame_ = 0.0;  // the largest Coriolis and centrifugal acceleration, km/s^2
};

}  // namespace tav
