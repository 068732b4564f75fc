#include "events/VisibilityBounds.h"

#include <algorithm>
#include <cmath>

#include "orbit/Constants.h"

namespace tav {

namespace {

// Rates carry 2 %: the program's pi turns degrees into radians a few parts in 10^8 off, and the
// rates are exact only for the smooth orbit.
constexpr double kRateMargin = 1.02;
// Rounding of the model's arithmetic, in radians or Earth radii.
constexpr double kRounding = 1e-12;

// The half-angle at the Earth's centre of the cone inside which a satellite at radius r (Earth
// radii) stands above the horizon of an observer on the unit sphere.
double HorizonCone(double r) { return r > 1.0 ? std::acos(1.0 / r) : 0.0; }

}  // namespace

CentralPosition CentralPositionOf(const TopocentricVector& v) {
    // Seen from the Earth's centre in the observer's frame, where the observer is (0, 0, 1).
    const double across = std::sqrt(v.south * v.south + v.east * v.east);
    const double along = v.up + 1.0;
    return {std::atan2(across, along), std::sqrt(across * across + along * along)};
}

VisibilityBounds::VisibilityBounds(const ElementSet& set, double startUtc, double endUtc)
    : e_(set.eccentricity),
      a_(set.semiMajorAxis),
      perigee_(a_ * (1.0 - e_)),
      apogee_(a_ * (1.0 + e_)),
      perigeeDrift_(set.perigeeRate * degToRad),
      nodeRate_((set.raanRate - siderealRate) * degToRad),
      cosI_(std::cos(set.inclination * degToRad)) {
    // M = (n + d dt) dt changes at n + 2 d dt: linear in time, so over the window its rate lies
    // between the values at the ends.
    const double m0 = set.meanMotionRad + 2.0 * set.decayRad * (startUtc - set.perigeeTime);
    const double m1 = set.meanMotionRad + 2.0 * set.decayRad * (endUtc - set.perigeeTime);
    meanRateLo_ = std::min(m0, m1);
    meanRateHi_ = std::max(m0, m1);
    const double meanRateMax = std::max(std::fabs(m0), std::fabs(m1));
    // r = a (1 - e cos E) changes at a e sin E M' / (1 - e cos E), at most a e M' / sqrt(1 - e^2).
    radialRate_ = kRateMargin * a_ * e_ * meanRateMax / std::sqrt(1.0 - e_ * e_);
    // The radius error a e sin E dE is largest where dE is, at perigee.
    radiusError_ = a_ * e_ * KeplerErrorBound(e_, 1.0 - e_) + kRounding;
}

double VisibilityBounds::DirectionRate(double rLo, double rHi) const {
    // The true anomaly turns at M' a^2 sqrt(1 - e^2) / r^2.
    const double k = a_ * a_ * std::sqrt(1.0 - e_ * e_);
    double lo = 1e300, hi = -1e300;
    for (double m : {meanRateLo_, meanRateHi_}) {
        for (double r : {rLo, rHi}) {
            lo = std::min(lo, m * k / (r * r));
            hi = std::max(hi, m * k / (r * r));
        }
    }
    // The direction turns with the angular velocity u' h + N' z (h the orbit's normal, u the
    // argument of latitude with the perigee drift, N the node against the turning Earth): its
    // speed is at most that vector's length, whose square is convex in u', so largest at an end.
    double rate = 0.0;
    for (double u : {lo + perigeeDrift_, hi + perigeeDrift_}) {
        const double square = u * u + nodeRate_ * nodeRate_ + 2.0 * u * nodeRate_ * cosI_;
        rate = std::max(rate, std::sqrt(std::max(0.0, square)));
    }
    return kRateMargin * rate;
}

double VisibilityBounds::AngleError(double r) const {
    // dE turns the true anomaly by dE sqrt(1 - e^2) / (1 - e cos E), and with it the direction.
    const double oneMinusECosE = std::max(r / a_, 1.0 - e_);
    return KeplerErrorBound(e_, oneMinusECosE) * std::sqrt(1.0 - e_ * e_) / oneMinusECosE +
           kRounding;
}

bool VisibilityBounds::Keeps(bool up, const CentralPosition& a, const CentralPosition& b,
                             double days) const {
    // Between the samples a quantity changing at most at rate q stays within its mean of the two
    // ends +- q days / 2; the model's error widens that by twice its bound.
    const double radiusMean = 0.5 * (a.radius + b.radius);
    const double radiusSpread = 0.5 * radialRate_ * days + 2.0 * radiusError_;
    const double rLo = std::max(perigee_, radiusMean - radiusSpread);
    const double rHi = std::min(apogee_, radiusMean + radiusSpread);
    const double angleMean = 0.5 * (a.angle + b.angle);
    const double angleSpread = 0.5 * DirectionRate(rLo, rHi) * days + 2.0 * AngleError(rLo);
    if (up) return angleMean + angleSpread < HorizonCone(rLo);
    return angleMean - angleSpread > HorizonCone(rHi);
}

double VisibilityBounds::SkipFrom(bool up, const CentralPosition& p) const {
    const double margin = up ? HorizonCone(p.radius) - p.angle : p.angle - HorizonCone(p.radius);
    const double skip = (margin - 2.0 * AngleError(p.radius)) / DirectionRate(p.radius, p.radius);
    return std::max(0.0, skip);
}

}  // namespace tav
