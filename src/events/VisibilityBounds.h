#pragma once
// How fast a satellite's visibility from the observer can change, from the geometry of its orbit
// as the propagator moves it: the bounds that let the event search skip time in which the
// satellite provably cannot rise or set.
//
// The satellite is up exactly when the angle at the Earth's centre between observer and
// satellite is below the horizon cone of its radius r, acos(1 / r) (the observer stands on the
// unit sphere). Three proofs that it keeps its state:
// - first order (Keeps): between two samples the angle changes at most as fast as the
//   satellite's direction can turn, and the radius at most at its largest radial speed; both
//   rates follow from the radius range of the interval, so near apogee of an eccentric orbit
//   they are far below their perigee values;
// - second order (KeepsBeyond): next to a rise or set, the excess of the cone over the angle
//   follows the line through two close samples within what its largest second derivative allows;
// - the plane (PlaneAllows): the satellite never leaves its orbit's plane, so while the observer
//   lies too far from that plane nothing else needs computing.
// The model's Kepler tolerance, and its pi of 3.1415928, move the angle and the radius by up to
// a bound that widens every test.

#include "core/ElementSet.h"
#include "orbit/Propagator.h"

namespace tav {

struct CentralPosition {
    double angle;   // radians, between the observer and the satellite seen from the Earth's centre
    double radius;  // Earth radii
};

CentralPosition CentralPositionOf(const TopocentricVector& v);

// The horizon cone of p's radius less p's angle: positive exactly when the satellite is up
// (up to rounding), and close to straight in time over minutes.
double HorizonExcess(const CentralPosition& p);

// The highest elevation (degrees) the set can ever reach from qth: at the apogee radius, as
// close to the observer as the orbit's plane ever comes. A pass never goes higher.
double HighestElevation(const ElementSet& set, const Qth& qth);

class VisibilityBounds {
public:
    // For a predictable set seen from qth over [startUtc, endUtc] (UTC DayNumbers).
    VisibilityBounds(const ElementSet& set, const Qth& qth, double startUtc, double endUtc);

    // The satellite never leaves its orbit's plane, which turns with the node: while the
    // observer lies farther from that plane than the horizon cone of the apogee radius reaches,
    // the satellite is down whatever its place in the orbit. The first time from t (the node
    // then nodeDegrees, as AscendingNodeEast gives it) at which that no longer holds: t itself
    // when the satellite may be up now, infinity when never.
    double PlaneAllows(double t, double nodeDegrees) const;

    // Whether the satellite provably stays up (up true) or down between two samples `days`
    // apart, both in that state.
    bool Keeps(bool up, const CentralPosition& a, const CentralPosition& b, double days) const;

    // Whether the satellite provably keeps p1's state from p1 for `beyond` days on, away from p0
    // (`gap` days on the other side, in the other state or close to the horizon). The excess
    // of the horizon cone over the angle is followed along the line through p0 and p1, within
    // what its largest second derivative allows: near a rise or set, where the first-order test
    // needs ever shorter intervals, this one covers minutes at once.
    bool KeepsBeyond(bool up, const CentralPosition& p0, const CentralPosition& p1, double gap,
                     double beyond) const;

    // How long from p the satellite should keep its state: a proposal for the next step, which
    // Keeps then proves or refuses. From the margin to the horizon at p and the rates that hold
    // there, and the approach speed since the previous sample in the same state (if any).
    double SkipFrom(bool up, const CentralPosition& p, const CentralPosition* previous,
                    double sinceDays) const;

    // About how long the satellite's direction from the Earth's centre takes to turn by `angle`
    // (radians) from a point at this radius, for spacing samples along a pass.
    double TurnTime(double radius, double angle) const;

private:
    // The largest speed of the satellite's direction from the Earth's centre, and of its
    // argument of latitude, for radii in [rLo, rHi] (rad/day).
    double DirectionRate(double rLo, double rHi, double* argumentRate = nullptr) const;
    double RateOver(double rLo, double rHi, double* argumentRate) const;
    double AngleError(double r) const;
    double AngleErrorAt(double r) const;

    double e_, a_, perigee_, apogee_;
    double meanRateLo_, meanRateHi_;  // rad/day over the window
    double meanAcceleration_;         // rad/day^2
    double perigeeDrift_, nodeRate_, cosI_, sinI_;
    double planeSin_, planeConst_;  // the observer's height over the plane: a sin N + b
    double apogeeCone_;
    bool nearlyCircular_ = false;
    double wholeRate_ = 0.0, wholeArgumentRate_ = 0.0, wholeAngleError_ = 0.0;
    double radialRate_;   // Earth radii per day
    double radiusError_;  // Earth radii
};

}  // namespace tav
