#pragma once
// Earth's shadow as two cones, both tangent to the Sun and to the Earth taken as a sphere of its
// equatorial radius: the umbra (no part of the Sun seen) narrows behind the Earth to a point
// beyond the Moon's orbit, the penumbra (part of the Sun seen) widens from a point on the sunward
// side. Seen from the satellite, the inside of the umbra cone is where the Earth's disc covers
// the whole of the Sun's, the inside of the penumbra cone where the two discs overlap; that is
// how the test is made, exact for the two spheres at any distance. Refraction in the atmosphere
// and the Earth's flattening, each worth a few seconds at a crossing, are left out.

#include <string_view>

#include "sky/InertialVector.h"

namespace tav {

inline constexpr double earthRadiusKm = 6378.137;

enum class Illumination { Sunlit, Penumbra, Umbra };

// The satellite's light at its geocentric position, the Sun at its own (both km, one frame).
// Past the umbra's point, where the Earth's disc is too small to cover the Sun's, the ring of
// Sun around it counts as penumbra.
Illumination IlluminationOf(const InertialVector& satelliteKm, const InertialVector& sunKm);

// How far the Sun's centre stands above the Earth's limb seen from the satellite, degrees:
// positive while it shows, negative once it has set, and smooth across the edge, so a root search
// can find the crossing. That edge, the shadow of the Sun's centre, runs midway through the
// penumbra: where the outputs need one moment of entering or leaving the shadow, it is this one.
double ShadowMarginDeg(const InertialVector& satelliteKm, const InertialVector& sunKm);

// "sunlit", "penumbra", "umbra": the names the outputs print.
std::string_view IlluminationName(Illumination illumination);

}  // namespace tav
