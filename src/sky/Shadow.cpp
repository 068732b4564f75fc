#include "sky/Shadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sky/Sun.h"

namespace tav {

namespace {

constexpr double deg = 180.0 / std::numbers::pi;

struct Discs {
    double earth;       // the Earth's angular radius seen from the satellite, radians
    double sun;         // the Sun's
    double separation;  // between their centres
};

Discs DiscsSeenFrom(const InertialVector& satelliteKm, const InertialVector& sunKm) {
    const double r = Length(satelliteKm);
    const InertialVector toSun = sunKm - satelliteKm;
    // Inside the Earth (a bad position) the Earth fills the sky: full shadow, not a NaN.
    const double earth = r > earthRadiusKm ? std::asin(earthRadiusKm / r) : std::numbers::pi;
    const double sun = std::asin(std::min(1.0, sunRadiusKm / Length(toSun)));
    return {earth, sun, AngleBetween(toSun, -1.0 * satelliteKm)};
}

}  // namespace

Illumination IlluminationOf(const InertialVector& satelliteKm, const InertialVector& sunKm) {
    const Discs d = DiscsSeenFrom(satelliteKm, sunKm);
    if (d.separation < d.earth - d.sun) return Illumination::Umbra;
    if (d.separation < d.earth + d.sun) return Illumination::Penumbra;
    return Illumination::Sunlit;
}

double ShadowMarginDeg(const InertialVector& satelliteKm, const InertialVector& sunKm) {
    // The same sum as the discs', without the Sun's own radius, which the margin does not take.
    const double r = Length(satelliteKm);
    const double earth = r > earthRadiusKm ? std::asin(earthRadiusKm / r) : std::numbers::pi;
    return (AngleBetween(sunKm - satelliteKm, -1.0 * satelliteKm) - earth) * deg;
}

std::string_view IlluminationName(Illumination illumination) {
    switch (illumination) {
        case Illumination::Sunlit:
            return "sunlit";
        case Illumination::Penumbra:
            return "penumbra";
        case Illumination::Umbra:
            return "umbra";
    }
    return "sunlit";
}

}  // namespace tav
