#pragma once
// Keplerian ellipse with linear drift of node and perigee and a linearly
// changing mean motion, seen from an observer on a spherical Earth.

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "orbit/DerivedConstants.h"

namespace tav {

struct PolarCoords {
    double radius;
    double angle;  // degrees, in [-180, 180)
};
struct RectCoords {
    double x;
    double y;
};

PolarCoords RectToPolar(double x, double y);
RectCoords PolarToRect(double radius, double angle, double unit);

// Kepler's equation M = E - e sin E by Newton's method from E = M, in radians, to the 0.05 rad
// tolerance the listed minutes follow from. Where that iteration cycles (high eccentricity) it
// starts again from the middle of M's revolution. It never loops without bound and always
// returns a finite E.
double SolveKepler(double M, double e);

// How far SolveKepler's E can lie from the exact root, in radians, where 1 - e cos E is
// oneMinusECosE (the radius in semi-major axes). Newton's error after its last correction d is at
// most e d^2 / (2 (1 - e cos E)), and d is at most the tolerance and at most the first correction,
// e / (1 - e); the bound doubles that estimate. Holds below e = 0.98; above, the iteration can end
// far from the root for some mean anomalies.
double KeplerErrorBound(double e, double oneMinusECosE);

struct LookAngles {
    double elevation;
    double azimuth;
};

// The line from the observer to the satellite in Earth radii (of 6378 km, the unit of the model's
// sphere, on which the observer stands): south, east and up (zenith) components.
struct TopocentricVector {
    double south;
    double east;
    double up;
};

// The vector the look angles come from, for the same T and offset. A set that is not
// predictable gives the zero vector.
TopocentricVector TopocentricState(const ElementSet& set, double T, double offsetDays,
                                   const Qth& qth);
// The ascending node's angle east of the observer's meridian (degrees, not reduced) that
// TopocentricState turns the orbit by: the orbit's plane, in which the satellite always lies,
// turns with it at (raanRate - siderealRate) degrees a day.
double AscendingNodeEast(const ElementSet& set, double T, double offsetDays, const Qth& qth);
// Elevation and azimuth of that vector, by the same arithmetic PropagateSatellite uses.
LookAngles LookAnglesFrom(const TopocentricVector& v);
double SlantRangeKm(const TopocentricVector& v);
// The slant range's rate (km/s, positive when receding) at the same T and offset, from the
// model's own velocity: the derivatives of the anomaly, node and perigee it moves by, so no
// step of the Kepler solver shows in it. 0 for a set that is not predictable.
double RangeRateKmS(const ElementSet& set, double T, double offsetDays, const Qth& qth);
// The rate (per day) of the sine of the elevation, from the same velocity; 0 likewise.
double SineElevationRate(const ElementSet& set, double T, double offsetDays, const Qth& qth);

// T is a listing-time DayNumber; offsetDays turns it into UTC. A set that is not predictable
// gives elevation -90 and azimuth 0 without being computed.
LookAngles PropagateSatellite(const ElementSet& set, double T, double offsetDays, const Qth& qth);

}  // namespace tav
