#pragma once
// A satellite's visual magnitude at a moment, from its standard magnitude m0
// (at 1,000 km and a phase angle of 90 degrees), its range r and the phase
// angle phi (at the satellite, between the Sun and the observer), taking it as
// a diffusely reflecting (Lambertian) sphere. Such a sphere's brightness
// against phase follows
//
//   F(phi) = ((pi - phi) cos phi + sin phi) / pi        (F(0) = 1, F(90 deg) = 1/pi)
//
// (H. N. Russell, "On the albedo of the planets and their satellites",
// Astrophysical Journal 43, 173, 1916), and falls off as 1/r^2. Normalised so
// that m = m0 at r = 1,000 km and phi = 90 degrees:
//
//   m = m0 + 5 log10(r / 1000 km) - 2.5 log10(F(phi) / F(90 deg))
//     = m0 + 5 log10(r / 1000 km) - 2.5 log10(pi F(phi))
//
// so full phase is 2.5 log10(pi) = 1.243 magnitudes brighter than 90 degrees.
// (The often quoted m0 - 15.75 + 2.5 log10(r^2 / F) rounds the constant
// 15 - 2.5 log10(pi) = 16.243 and is half a magnitude off at the reference.)

#include <optional>

#include "sky/InertialVector.h"

namespace tav {

// F(phi) for phi in radians, 0 to pi.
double DiffuseSpherePhase(double phaseRad);

// The phase angle, degrees (0: the Sun behind the observer, full phase), from
// the satellite's, the observer's and the Sun's positions in one frame, km.
double PhaseAngleDeg(const InertialVector& satelliteKm, const InertialVector& observerKm,
                     const InertialVector& sunKm);

// The magnitude as above; nothing for a range that is not positive or a phase
// angle at which none of the lit side faces the observer (180 degrees).
std::optional<double> VisualMagnitude(double standardMagnitude, double rangeKm, double phaseDeg);

}  // namespace tav
