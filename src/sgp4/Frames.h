#pragma once
// From SGP4's TEME frame to the Earth and to an observer on the WGS-84 ellipsoid: Greenwich mean
// sidereal time (IAU 1982, with UT1 taken as UTC), the Earth-fixed state, look angles, range and
// range rate.

#include "core/Observer.h"
#include "sgp4/Sgp4.h"

namespace tav {

// Greenwich mean sidereal angle in radians, [0, 2 pi), at a Julian date of UT1.
double GreenwichSiderealAngle(double julianDateUt1);

// The observer's Earth-fixed position, km.
Vec3 ObserverPosition(const Observer& observer);

struct LookState {
    double azimuth = 0.0;    // degrees, 0 to 360 from north through east
    double elevation = 0.0;  // degrees above the plane normal to the ellipsoid
    double rangeKm = 0.0;
    double rangeRateKmS = 0.0;  // positive when receding, from the relative velocity
};

// The unit vector of the observer's zenith (the ellipsoid's normal), Earth-fixed.
Vec3 ZenithOf(const Observer& observer);

// A TEME state turned into the Earth-fixed frame at a Julian date (km, km/s): the velocity is
// relative to the turning Earth.
// An Earth-fixed position (km) over the WGS-84 ellipsoid: geodetic latitude, longitude east
// from 0 to 360, and height.
struct GeodeticPosition {
    double latitude = 0.0, longitude = 0.0, heightKm = 0.0;
};
GeodeticPosition GeodeticOf(const Vec3& earthFixedKm);

struct EarthFixedState {
    Vec3 position, velocity;
};
EarthFixedState EarthFixedOf(const Sgp4State& state, double julianDate);

// The sines and cosines of the observer's latitude and longitude, which turn Earth-fixed axes
// into its own: worked out once for the many looks from one observer.
struct SiteAxes {
    double sinLat = 0.0, cosLat = 1.0, sinLon = 0.0, cosLon = 1.0;
};
SiteAxes SiteAxesOf(const Observer& observer);

// The look from the observer (position from ObserverPosition) to an Earth-fixed state.
LookState LookFrom(const Observer& observer, const Vec3& observerPosition,
                   const EarthFixedState& state);
LookState LookFrom(const SiteAxes& axes, const Vec3& observerPosition,
                   const EarthFixedState& state);

// The Earth's rotation that goes with IAU 1982 sidereal time, rad/s.
inline constexpr double kEarthRotationRadS = 7.292115146706979e-5;

}  // namespace tav
