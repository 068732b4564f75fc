#pragma once
// Keplerian ellipse with linear drift of node and perigee and a linearly
// changing mean motion, seen from an observer on a spherical Earth.

#include "elements/SatelliteTable.h"
#include "orbit/Qth.h"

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

// Fills the derived fields of the set and decides whether it can take part in
// a prediction (ElementSet::predictable).
void PrepareDerivedConstants(ElementSet& set);

struct LookAngles {
    double elevation;
    double azimuth;
};

// T is a listing-time DayNumber; offsetDays turns it into UTC.
LookAngles PropagateSatellite(const ElementSet& set, double T, double offsetDays, const Qth& qth);

}  // namespace tav
