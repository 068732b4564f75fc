/*
 * Turns the model's states into the Earth-fixed frame and from there into what an observer sees or
 * the point below the satellite. For a look, EarthFixedOf turns the state by the sidereal angle,
 * ObserverPosition gives the site, and LookFrom projects the line between them onto the site's own
 * axes. GeodeticOf goes from an Earth-fixed point back to latitude, longitude and height. The
 * functions keep no state; observer and look angles are in degrees and lengths in km, except for
 * the observer's height, which comes in metres.
 */
#include "sgp4/Frames.h"

#include <cmath>
#include <numbers>

namespace tav {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kWgs84A = 6378.137;             // km
constexpr double kWgs84F = 1.0 / 298.257223563;  // flattening

}  // namespace

double GreenwichSiderealAngle(double julianDateUt1) {
    // Julian centuries from J2000. At 2451545.0 this is 0, which leaves 67310.54841 seconds, or
    // about 280.46 degrees.
    const double tut1 = (julianDateUt1 - 2451545.0) / 36525.0;
    double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                     (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
    // 240 seconds of time to the degree.
    double angle = std::fmod(seconds * kDegree / 240.0, kTwoPi);
    // fmod keeps the sign of its first argument, so dates well before 2000 arrive here negative.
    if (angle < 0.0) angle += kTwoPi;
    return angle;
}

Vec3 ObserverPosition(const Observer& o) {
    const double lat = o.latitude * kDegree, lon = o.longitude * kDegree;
    const double e2 = kWgs84F * (2.0 - kWgs84F);
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    // The ellipsoid's radius of curvature across the meridian, from 6378.137 km at the equator to
    // about 6399.594 km at the poles.
    const double n = kWgs84A / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double h = o.heightM / 1000.0;
    return {(n + h) * cosLat * std::cos(lon), (n + h) * cosLat * std::sin(lon),
            (n * (1.0 - e2) + h) * sinLat};
}

Vec3 ZenithOf(const Observer& o) {
    const double lat = o.latitude * kDegree, lon = o.longitude * kDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

EarthFixedState EarthFixedOf(const Sgp4State& s, double julianDate) {
    const double theta = GreenwichSiderealAngle(julianDate);
    const double c = std::cos(theta), sn = std::sin(theta);
    // A turn by the sidereal angle about the pole; the velocity loses the frame's own rotation.
    const Vec3 r{c * s.position.x + sn * s.position.y, -sn * s.position.x + c * s.position.y,
                 s.position.z};
    const Vec3 vt{c * s.velocity.x + sn * s.velocity.y, -sn * s.velocity.x + c * s.velocity.y,
                  s.velocity.z};
    // Subtracts the rotation vector's cross product with r. A geostationary satellite at 42164 km
    // moves at about 3.075 km/s in TEME, and the same amount is taken off here, leaving about
    // zero.
    return {r, {vt.x + kEarthRotationRadS * r.y, vt.y - kEarthRotationRadS * r.x, vt.z}};
}

SiteAxes SiteAxesOf(const Observer& o) {
    const double lat = o.latitude * kDegree, lon = o.longitude * kDegree;
    return {std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)};
}

LookState LookFrom(const Observer& o, const Vec3& site, const EarthFixedState& s) {
    return LookFrom(SiteAxesOf(o), site, s);
}

LookState LookFrom(const SiteAxes& axes, const Vec3& site, const EarthFixedState& s) {
    const Vec3& r = s.position;
    const Vec3& v = s.velocity;
    const Vec3 d{r.x - site.x, r.y - site.y, r.z - site.z};
    const double range = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    LookState look;
    // The zero look stands for a state at the site itself; the negated test also catches a NaN
    // range, and the divisions below need a positive one.
    if (!(range > 0.0)) return look;
    const double sinLat = axes.sinLat, cosLat = axes.cosLat;
    const double sinLon = axes.sinLon, cosLon = axes.cosLon;
    // For a site at latitude and longitude 0 these reduce to south = -d.z, east = d.y and up =
    // d.x.
    const double south = sinLat * cosLon * d.x + sinLat * sinLon * d.y - cosLat * d.z;
    const double east = -sinLon * d.x + cosLon * d.y;
    const double up = cosLat * cosLon * d.x + cosLat * sinLon * d.y + sinLat * d.z;
    look.rangeKm = range;
    // Rounding can carry the ratio just past 1 for a satellite overhead, where asin would give
    // NaN.
    look.elevation = std::asin(std::fmax(-1.0, std::fmin(1.0, up / range))) / kDegree;
    double az = std::atan2(east, -south) / kDegree;
    // A hair west of north would otherwise come out as 360.
    if (az < 0.0) az += 360.0;
    if (az >= 360.0) az -= 360.0;
    look.azimuth = az;
    // The site is at rest in this frame, so the state's velocity is the relative one and its part
    // along the line of sight is the range rate.
    look.rangeRateKmS = (d.x * v.x + d.y * v.y + d.z * v.z) / range;
    return look;
}

GeodeticPosition GeodeticOf(const Vec3& r) {
    constexpr double kToDegrees = 180.0 / std::numbers::pi;
    const double e2 = kWgs84F * (2.0 - kWgs84F);
    const double p = std::hypot(r.x, r.y);
    // This start is already exact for a point on the ellipsoid; the rounds correct it for height.
    double lat = std::atan2(r.z, p * (1.0 - e2)), n = kWgs84A;
    // A few rounds of the fixed point settle the latitude far below any printed digit.
    for (int i = 0; i < 6; ++i) {
        n = kWgs84A / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
        lat = std::atan2(r.z + e2 * n * std::sin(lat), p);
    }
    GeodeticPosition g;
    g.latitude = lat * kToDegrees;
    const double lon = std::atan2(r.y, r.x) * kToDegrees;
    g.longitude = lon < 0.0 ? lon + 360.0 : lon;
    // Near the poles the height comes from z, where cos(lat) vanishes.
    g.heightKm = std::fabs(std::cos(lat)) > 0.1 ? p / std::cos(lat) - n
                                                : r.z / std::sin(lat) - n * (1.0 - e2);
    return g;
}

}  // namespace tav
