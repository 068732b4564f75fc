#pragma once
// A circular orbit over a spherical Earth turning at its sidereal rate, as a pass's model: the
// observer's position and up in the inertial frame, the satellite's elevation and azimuth from
// them. Simple enough to be right by inspection, so the visibility search can be checked against
// a brute-force scan of it (and timed on it).

#include <cmath>

#include "sky/PassVisibility.h"
#include "sky/Shadow.h"

namespace tav {

struct CircularOrbit {
    static constexpr double rad = M_PI / 180.0;
    static constexpr double earthRate = 7.2921159e-5;  // radians per second
    static constexpr double mu = 398600.4418;          // km^3 / s^2

    double radiusKm, inclinationDeg, nodeDeg;
    double latitudeDeg, longitudeDeg;  // the observer's, geocentric
    double epochJd;                    // the satellite at the node, the observer's meridian on x

    PassGeometry operator()(double jd) const {
        const double t = (jd - epochJd) * 86400.0;
        const double u = std::sqrt(mu / (radiusKm * radiusKm * radiusKm)) * t;
        const double i = inclinationDeg * rad, node = nodeDeg * rad;
        const InertialVector sat{
            radiusKm * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i)),
            radiusKm * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i)),
            radiusKm * std::sin(u) * std::sin(i)};
        const double lat = latitudeDeg * rad, lon = longitudeDeg * rad + earthRate * t;
        const InertialVector up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon),
                                std::sin(lat)};
        const InertialVector east{-std::sin(lon), std::cos(lon), 0.0};
        const InertialVector north = Cross(up, east);
        PassGeometry g{sat, earthRadiusKm * up, up};
        const InertialVector look = sat - g.observerKm;
        g.elevationDeg = std::asin(Dot(look, up) / Length(look)) / rad;
        g.azimuthDeg = std::atan2(Dot(look, east), Dot(look, north)) / rad;
        if (g.azimuthDeg < 0.0) g.azimuthDeg += 360.0;
        return g;
    }
};

}  // namespace tav
