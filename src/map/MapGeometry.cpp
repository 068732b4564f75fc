/*
 * Does the spherical geometry of the map by going through unit vectors: UnitOf and PointOf convert
 * between degrees and vectors, so angles and great circles need no special case at the date line
 * or the poles. Only the results that go onto the flat map deal with its edges: CapOnMap scans it
 * meridian by meridian, and SplitAtDateLine cuts lines there. The functions keep no state. Angles
 * are degrees at the interface and radians inside.
 */
#include "map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sgp4/Frames.h"
#include "sky/Shadow.h"
#include "sky/Sun.h"

namespace tav {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

InertialVector UnitOf(const GeoPoint& p) {
    const double lat = p.lat * kDegree, lon = p.lon * kDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// The vector need not have unit length, as both arctangents depend on ratios alone.
GeoPoint PointOf(const InertialVector& v) {
    return {std::atan2(v.y, v.x) / kDegree, std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree};
}

}  // namespace

double WrappedLongitude(double lon) {
    lon = std::fmod(lon + 180.0, 360.0);
    // fmod keeps the sign of its argument: -190 gives -10 here, then 350, and so 170. Exactly 180
    // comes out as -180.
    if (lon < 0.0) lon += 360.0;
    return lon - 180.0;
}

GeoPoint SubPointOf(const InertialVector& positionKm, double jdUtc) {
    // Into the Earth-fixed frame: turned back by the sidereal angle.
    const double theta = GreenwichSiderealAngle(jdUtc);
    const double c = std::cos(theta), s = std::sin(theta);
    // With a sidereal angle of 90 degrees, a position on the inertial y axis turns onto the fixed
    // x axis, longitude 0.
    const InertialVector fixed{c * positionKm.x + s * positionKm.y,
                               -s * positionKm.x + c * positionKm.y, positionKm.z};
    return PointOf(fixed);
}

GeoPoint SubSolarPoint(double jdUtc) { return SubPointOf(SunPositionKm(jdUtc), jdUtc); }

double CentralAngleDeg(const GeoPoint& a, const GeoPoint& b) {
    return AngleBetween(UnitOf(a), UnitOf(b)) / kDegree;
}

double FootprintHalfAngleDeg(double distanceKm) {
    // Written as a negation so that a NaN distance also gives 0. At two Earth radii the result is
    // acos(1/2), 60 degrees.
    if (!(distanceKm > earthRadiusKm)) return 0.0;
    return std::acos(earthRadiusKm / distanceKm) / kDegree;
}

// Needs a count above 0, since the bearing divides by it. The i % count makes the last point equal
// the first exactly, without a rounding gap.
std::vector<GeoPoint> CircleAround(const GeoPoint& centre, double radiusDeg, int count) {
    std::vector<GeoPoint> circle;
    const double lat = centre.lat * kDegree, r = radiusDeg * kDegree;
    for (int i = 0; i <= count; ++i) {
        // The point at distance r along bearing b (the direct problem on the sphere).
        const double b = 2.0 * std::numbers::pi * (i % count) / count;
        const double sinLat =
            std::sin(lat) * std::cos(r) + std::cos(lat) * std::sin(r) * std::cos(b);
        const double pointLat = std::asin(std::clamp(sinLat, -1.0, 1.0));
        const double dLon = std::atan2(std::sin(b) * std::sin(r) * std::cos(lat),
                                       std::cos(r) - std::sin(lat) * sinLat);
        circle.push_back({WrappedLongitude(centre.lon + dLon / kDegree), pointLat / kDegree});
    }
    return circle;
}

std::vector<std::vector<GeoPoint>> CapOnMap(const GeoPoint& centre, double radiusDeg,
                                            double stepDeg) {
    const double lat0 = centre.lat * kDegree, cosR = std::cos(radiusDeg * kDegree);
    std::vector<std::vector<GeoPoint>> polygons;
    std::vector<GeoPoint> north, south;
    // Ends the current run of meridians. A run of a single meridian has no area and is dropped.
    auto close = [&] {
        if (north.size() >= 2) {
            std::vector<GeoPoint> polygon = north;
            polygon.insert(polygon.end(), south.rbegin(), south.rend());
            polygons.push_back(std::move(polygon));
        }
        north.clear();
        south.clear();
    };
    const int columns = static_cast<int>(std::ceil(360.0 / stepDeg));
    for (int i = 0; i <= columns; ++i) {
        // When stepDeg does not divide 360 the last column would overshoot, so it is held at the
        // map's edge.
        const double lon = std::min(-180.0 + i * stepDeg, 180.0);
        // On this meridian the cap is where A sin(lat) + B cos(lat) >= cos r, that is
        // |lat - alpha| <= delta with R cos(delta) = cos r.
        const double a = std::sin(lat0),
                     b = std::cos(lat0) * std::cos((lon - centre.lon) * kDegree);
        const double amplitude = std::hypot(a, b);
        // The cap misses this meridian. The test for 0 matters when cosR is 0 or less, and keeps
        // the division below from dividing by 0.
        if (amplitude < cosR || amplitude == 0.0) {
            close();
            continue;
        }
        const double alpha = std::atan2(a, b) / kDegree;
        const double delta = std::acos(std::clamp(cosR / amplitude, -1.0, 1.0)) / kDegree;
        // For a cap of 20 degrees around latitude 80, the centre's meridian gives 60 to 100, cut
        // to 90; the opposite one has alpha 100 and gives 80 to 90.
        const double top = std::min(alpha + delta, 90.0), bottom = std::max(alpha - delta, -90.0);
        // The stretch lies wholly beyond a pole: with a radius of 5 in that example, the opposite
        // meridian would start at 95.
        if (top < bottom) {
            close();
            continue;
        }
        north.push_back({lon, top});
        south.push_back({lon, bottom});
    }
    close();
    return polygons;
}

std::vector<std::vector<GeoPoint>> SplitAtDateLine(const std::vector<GeoPoint>& line) {
    std::vector<std::vector<GeoPoint>> pieces;
    if (line.empty()) return pieces;
    pieces.push_back({line[0]});
    for (std::size_t i = 1; i < line.size(); ++i) {
        const GeoPoint& from = line[i - 1];
        const GeoPoint& to = line[i];
        if (std::abs(to.lon - from.lon) > 180.0) {
            // Where the great circle from -> to meets the meridian of 180: the point of the
            // arc whose longitude is the edge, from the arc's plane and the meridian's.
            const InertialVector normal = Cross(UnitOf(from), UnitOf(to));
            const InertialVector edge = Cross(normal, InertialVector{0.0, 1.0, 0.0});
            const double length = Length(edge);
            double lat = 0.5 * (from.lat + to.lat);
            if (length > 0.0) {
                GeoPoint crossing = PointOf((1.0 / length) * edge);
                // The two planes meet in a line through the centre, so there are two opposite
                // candidates, at longitudes 0 and 180; this picks the one on the date line.
                if (std::abs(crossing.lon) < 90.0) crossing = PointOf((-1.0 / length) * edge);
                lat = crossing.lat;
            }
            // From 170 to -170 the piece ends at 180 and the next starts at -180, both at the same
            // latitude.
            const double side = from.lon > 0.0 ? 180.0 : -180.0;
            pieces.back().push_back({side, lat});
            pieces.push_back({{-side, lat}});
        }
        pieces.back().push_back(to);
    }
    return pieces;
}

}  // namespace tav
