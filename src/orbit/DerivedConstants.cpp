#include "orbit/DerivedConstants.h"

#include <cmath>
#include <initializer_list>

#include "orbit/Calendar.h"
#include "orbit/Constants.h"

namespace tav {

namespace {

// Constants the orbit model has always held in single precision; they enter the double
// arithmetic with their single values, and the printed minutes depend on that.
const double kSemiMajorLaw = static_cast<double>(42220.0f);  // km at one revolution per day
const double kSemiMajorExponent = static_cast<double>(-2.0f / 3.0f);
const double kNodeDrift = static_cast<double>(-9.98f);
constexpr double kPerigeeDrift = 5.0;
constexpr double kFullTurn = 2.0 * piValue;

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Finite elements can still be too large for the arithmetic of a prediction:
// the mean anomaly grows with the square of the time from perigee, the angles
// add their drifts, and the polar conversions square the coordinates. Every
// term stays within kReach (and a coordinate within kCoordinateReach) for
// each listing time a run can ask for, 1985 to the end of 2099 plus the
// longest listing and the time offset, or the set takes no part.
constexpr double kReach = 1e300;
constexpr double kCoordinateReach = 1e150;

bool WithinReach(const ElementSet& set, double perigeeTime, double a, double raanRate,
                 double perigeeRate, double decayRad, double meanMotionRad) {
    static const double first = DayNumberFromDate(1, 1, 1985) - 1.0;
    static const double last = DayNumberFromDate(31, 12, 2099) + 33.0;
    const double span = std::fmax(std::fabs(first - perigeeTime), std::fabs(last - perigeeTime));
    const double anomaly = (std::fabs(meanMotionRad) + std::fabs(decayRad) * span) * span;
    return anomaly <= kReach && std::fabs(raanRate) * span <= kReach &&
           std::fabs(perigeeRate) * span <= kReach && std::fabs(set.raan) <= kReach &&
           std::fabs(set.argPerigee) <= kReach && std::fabs(set.inclination) <= kReach &&
           a <= kCoordinateReach;
}

void ClearDerived(ElementSet& set) {
    set.perigeeTime = 0.0;
    set.semiMajorAxis = 0.0;
    set.raanRate = 0.0;
    set.perigeeRate = 0.0;
    set.meanMotionRad = 0.0;
    set.decayRad = 0.0;
    set.minorAxisRatio = 0.0;
    set.predictable = false;
}

}  // namespace

void PrepareDerivedConstants(ElementSet& set) {
    ClearDerived(set);
    if (set.satName.empty()) {
        return;
    }
    const double e = set.eccentricity;
    const double n = set.meanMotion;
    const double m0 = set.meanAnomaly;
    if (!AllFinite(
            {set.epoch, set.inclination, set.raan, e, set.argPerigee, m0, n, set.decayRate}) ||
        !(e >= 0.0 && e < 1.0) || !(n > 0.0)) {
        return;
    }

    const double tE = DayNumberFromEpoch(set.epoch);
    // The perigee nearest the epoch: the next one when past half the orbit, else the last.
    const double perigeeTime = m0 > 180.0 ? tE + (360.0 - m0) / (360.0 * n) : tE - m0 / (n * 360.0);
    const double a = kSemiMajorLaw * std::pow(n, kSemiMajorExponent) / listingEarthRadiusKm;
    const double k = std::cos(set.inclination * degToRad);
    const double oneMinusE2 = 1.0 - e * e;
    const double q = std::sqrt(a) * a * a * a * oneMinusE2 * oneMinusE2;
    const double raanRate = kNodeDrift * k / q;
    const double perigeeRate = kPerigeeDrift * (5.0 * k * k - 1.0) / q;
    const double decayRad = set.decayRate * kFullTurn;
    const double meanMotionRad = n * kFullTurn;
    const double minorAxisRatio = std::sqrt(oneMinusE2);
    if (!AllFinite(
            {perigeeTime, a, raanRate, perigeeRate, decayRad, meanMotionRad, minorAxisRatio})) {
        return;
    }
    if (!WithinReach(set, perigeeTime, a, raanRate, perigeeRate, decayRad, meanMotionRad)) {
        return;
    }

    set.perigeeTime = perigeeTime;
    set.semiMajorAxis = a;
    set.raanRate = raanRate;
    set.perigeeRate = perigeeRate;
    set.meanMotionRad = meanMotionRad;
    set.decayRad = decayRad;
    set.minorAxisRatio = minorAxisRatio;
    set.predictable = true;
}

}  // namespace tav
