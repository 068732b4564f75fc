/*
 * Computes a satellite's brightness from its standard magnitude, its range and the angle between
 * Sun and observer. PhaseAngleDeg gives degrees, VisualMagnitude takes degrees and converts them,
 * and DiffuseSpherePhase works in radians.
 */
#include "companion/MagnitudeLaw.h"

#include <cmath>
#include <numbers>

namespace tav {

namespace {
constexpr double kReferenceRangeKm = 1000.0;
}  // namespace

double DiffuseSpherePhase(double phaseRad) {
    const double pi = std::numbers::pi;
    return ((pi - phaseRad) * std::cos(phaseRad) + std::sin(phaseRad)) / pi;
}

double PhaseAngleDeg(const InertialVector& satelliteKm, const InertialVector& observerKm,
                     const InertialVector& sunKm) {
    return AngleBetween(sunKm - satelliteKm, observerKm - satelliteKm) * 180.0 / std::numbers::pi;
}

std::optional<double> VisualMagnitude(double standardMagnitude, double rangeKm, double phaseDeg) {
    // At 180 degrees the lit side faces away (F is 0 but for rounding).
    if (!(rangeKm > 0.0) || !std::isfinite(rangeKm) || !(std::fabs(phaseDeg) < 180.0))
        return std::nullopt;
    const double phase = std::fabs(phaseDeg) * std::numbers::pi / 180.0;
    const double lit = DiffuseSpherePhase(phase);
    if (!(lit > 0.0)) return std::nullopt;
    // At 2000 km and 90 degrees the range term is 5 log10(2) = 1.505 and pi times lit is 1, so the
    // result is the standard magnitude plus 1.505.
    return standardMagnitude + 5.0 * std::log10(rangeKm / kReferenceRangeKm) -
           2.5 * std::log10(std::numbers::pi * lit);
}

}  // namespace tav
