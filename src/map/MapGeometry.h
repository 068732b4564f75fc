#pragma once
// The Earth of the world map: a sphere, with points in degrees of geocentric latitude and
// longitude (within 0.2 degree of the geodetic ones, under a third of a pixel at the map's
// width). Where a satellite and the Sun stand over it, the circle of ground that sees the
// satellite, and lines cut where they cross the date line.

#include <vector>

#include "sky/InertialVector.h"

namespace tav {

struct GeoPoint {
    double lon = 0.0;  // degrees east, -180 to 180 (a polygon's may run past, see Coastlines.h)
    double lat = 0.0;  // degrees north
};

// A longitude brought into -180 to 180.
double WrappedLongitude(double lon);

// The point under an inertial (TEME) position at a UTC Julian date.
GeoPoint SubPointOf(const InertialVector& positionKm, double jdUtc);
// The point that has the Sun in its zenith.
GeoPoint SubSolarPoint(double jdUtc);

// The angle between two points seen from the Earth's centre, degrees.
double CentralAngleDeg(const GeoPoint& a, const GeoPoint& b);

// The half-angle of the footprint of a satellite this far from the Earth's centre: the circle
// of ground from which it stands above the horizon, acos(R / (R + h)) on the sphere of the
// equatorial radius; 0 at or below the ground.
double FootprintHalfAngleDeg(double distanceKm);

// The small circle of that radius around centre, as `count` points and the first again.
std::vector<GeoPoint> CircleAround(const GeoPoint& centre, double radiusDeg, int count);

// The ground within radiusDeg (0 to 90) of centre as polygons of the flat map: along each
// meridian, stepDeg apart, the cap's stretch of latitude; each run of meridians that meet the
// cap is one polygon (its north edge west to east, then its south edge back). A cap over the
// date line gives a polygon at each edge of the map, and one over a pole reaches the pole.
std::vector<std::vector<GeoPoint>> CapOnMap(const GeoPoint& centre, double radiusDeg,
                                            double stepDeg = 1.0);

// A line cut into pieces wherever it crosses the date line (two points more than 180 degrees
// of longitude apart): each piece ends on the map's edge at the latitude where the great
// circle between the two points crosses it, and the next begins there on the other edge.
std::vector<std::vector<GeoPoint>> SplitAtDateLine(const std::vector<GeoPoint>& line);

}  // namespace tav
