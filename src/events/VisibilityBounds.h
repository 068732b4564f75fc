#pragma once
// How fast a satellite's visibility from the observer can change, from the geometry of its orbit
// as the propagator moves it: the bounds that let the event search skip time in which the
// satellite provably cannot rise or set.
//
// The satellite is up exactly when the angle at the Earth's centre between observer and
// satellite is below the horizon cone of its radius r, acos(1 / r) (the observer stands on the
// unit sphere). Between two samples the angle changes at most as fast as the satellite's
// direction can turn, and the radius at most at its largest radial speed; both rates follow from
// the radius range of the interval, so near apogee of an eccentric orbit they are far below their
// perigee values. The model's Kepler tolerance moves the angle and the radius by up to a bound
// that widens every test.

#include "core/ElementSet.h"
#include "orbit/Propagator.h"

namespace tav {

struct CentralPosition {
    double angle;   // radians, between the observer and the satellite seen from the Earth's centre
    double radius;  // Earth radii
};

CentralPosition CentralPositionOf(const TopocentricVector& v);

class VisibilityBounds {
public:
    // For a predictable set over [startUtc, endUtc] (UTC DayNumbers).
    VisibilityBounds(const ElementSet& set, double startUtc, double endUtc);

    // Whether the satellite provably stays up (up true) or down between two samples `days`
    // apart, both in that state.
    bool Keeps(bool up, const CentralPosition& a, const CentralPosition& b, double days) const;

    // How long from p the satellite should keep its state at the rates that hold at p: a
    // proposal for the next step, which Keeps then proves or refuses.
    double SkipFrom(bool up, const CentralPosition& p) const;

private:
    double DirectionRate(double rLo, double rHi) const;
    double AngleError(double r) const;

    double e_, a_, perigee_, apogee_;
    double meanRateLo_, meanRateHi_;  // rad/day over the window
    double perigeeDrift_, nodeRate_, cosI_;
    double radialRate_;   // Earth radii per day
    double radiusError_;  // Earth radii
};

}  // namespace tav
