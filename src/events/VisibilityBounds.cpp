#include "events/VisibilityBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "orbit/Constants.h"

namespace tav {

namespace {

// Rates carry 2 %: the program's pi turns degrees into radians a few parts in 10^8 off, and the
// rates are exact only for the smooth orbit.
constexpr double kRateMargin = 1.02;
// What the model's own angles can jump by, radians: it turns degrees back into radians with its
// pi of 3.1415928, so an angle that passes +-90 or +-180 degrees in one of its three conversions
// to polar form jumps by up to 1.5e-7 rad (a few metres in position).
constexpr double kRounding = 1e-6;
// Below this ratio of apogee to perigee squared the rates hardly depend on the radius.
constexpr double kNearlyCircular = 1.01;
// Step proposals stay this far inside what the last approach speed would let the test prove.
constexpr double kProposalMargin = 0.9;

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

double HorizonExcess(const CentralPosition& p) { return HorizonCone(p.radius) - p.angle; }

double HighestElevation(const ElementSet& set, const Qth& qth) {
    // The observer's height over the plane is a sin N + b (see the constructor): the plane
    // comes as near as |b| - |a| with any node, and the satellite no nearer than its plane.
    const double phi = static_cast<double>(qth.latitude) * degToRad;
    const double a = std::cos(phi) * std::sin(set.inclination * degToRad);
    const double b = std::sin(phi) * std::cos(set.inclination * degToRad);
    const double nearest = std::asin(std::clamp(std::fabs(b) - std::fabs(a), 0.0, 1.0));
    const double apogee = set.semiMajorAxis * (1.0 + set.eccentricity);
    return std::atan2(std::cos(nearest) - 1.0 / apogee, std::sin(nearest)) / degToRad;
}

VisibilityBounds::VisibilityBounds(const ElementSet& set, const Qth& qth, double startUtc,
                                   double endUtc)
    : e_(set.eccentricity),
      a_(set.semiMajorAxis),
      perigee_(a_ * (1.0 - e_)),
      apogee_(a_ * (1.0 + e_)),
      perigeeDrift_(set.perigeeRate * degToRad),
      nodeRate_((set.raanRate - siderealRate) * degToRad),
      cosI_(std::cos(set.inclination * degToRad)),
      sinI_(std::fabs(std::sin(set.inclination * degToRad))) {
    // The plane's normal is (sin i sin N, -sin i cos N, cos i) in the frame of the observer's
    // meridian, and the observer (cos phi, 0, sin phi).
    const double phi = static_cast<double>(qth.latitude) * degToRad;
    planeSin_ = std::cos(phi) * std::sin(set.inclination * degToRad);
    planeConst_ = std::sin(phi) * cosI_;
    apogeeCone_ = HorizonCone(apogee_);
    // M = (n + d dt) dt changes at n + 2 d dt: linear in time, so over the window its rate lies
    // between the values at the ends.
    const double m0 = set.meanMotionRad + 2.0 * set.decayRad * (startUtc - set.perigeeTime);
    const double m1 = set.meanMotionRad + 2.0 * set.decayRad * (endUtc - set.perigeeTime);
    meanRateLo_ = std::min(m0, m1);
    meanRateHi_ = std::max(m0, m1);
    meanAcceleration_ = std::fabs(2.0 * set.decayRad);
    const double meanRateMax = std::max(std::fabs(m0), std::fabs(m1));
    // r = a (1 - e cos E) changes at a e sin E M' / (1 - e cos E), at most a e M' / sqrt(1 - e^2).
    radialRate_ = kRateMargin * a_ * e_ * meanRateMax / std::sqrt(1.0 - e_ * e_);
    // The radius error a e sin E dE is largest where dE is, at perigee.
    radiusError_ = a_ * e_ * KeplerErrorBound(e_, 1.0 - e_) + kRounding * (apogee_ + 1.0);
    // Where the radius hardly changes, the bounds for the whole orbit are as good as those of
    // any part, and are worked out once.
    wholeRate_ = RateOver(perigee_, apogee_, &wholeArgumentRate_);
    wholeAngleError_ = AngleErrorAt(perigee_);
    nearlyCircular_ = apogee_ * apogee_ < kNearlyCircular * perigee_ * perigee_;
}

double VisibilityBounds::PlaneAllows(double t, double nodeDegrees) const {
    constexpr double infinite = std::numeric_limits<double>::infinity();
    constexpr double turn = 2.0 * std::numbers::pi;
    // Up needs |a sin N + b| <= sin(cone); widened a little against rounding.
    const double reach = std::sin(std::min(apogeeCone_ + 1e-7, 0.5 * std::numbers::pi));
    if (std::fabs(planeSin_) < 1e-12) return std::fabs(planeConst_) > reach ? infinite : t;
    double lo = (-reach - planeConst_) / planeSin_;
    double hi = (reach - planeConst_) / planeSin_;
    if (lo > hi) std::swap(lo, hi);
    if (lo > 1.0 || hi < -1.0) return infinite;
    lo = std::max(lo, -1.0);
    hi = std::min(hi, 1.0);
    double node = nodeDegrees * degToRad;
    double rate = nodeRate_;
    if (rate < 0.0) {  // the mirror image turns forwards: sin(-N) = -sin N
        node = -node;
        rate = -rate;
        std::swap(lo, hi);
        lo = -lo;
        hi = -hi;
    }
    // sin N lies in [lo, hi] on [asin lo, asin hi] and [pi - asin hi, pi - asin lo].
    const double a1 = std::asin(lo), a2 = std::asin(hi);
    double ahead = infinite;
    for (const auto& [from, to] :
         {std::pair{a1, a2}, std::pair{std::numbers::pi - a2, std::numbers::pi - a1}}) {
        const double into = node - from - turn * std::floor((node - from) / turn);  // [0, 2 pi)
        ahead = std::min(ahead, into <= to - from ? 0.0 : turn - into);
    }
    if (ahead == 0.0) return t;
    if (!(rate > 0.0)) return infinite;
    return t + std::max(0.0, ahead - 1e-7) / rate;
}

double VisibilityBounds::DirectionRate(double rLo, double rHi, double* argumentRate) const {
    if (nearlyCircular_) {
        if (argumentRate != nullptr) *argumentRate = wholeArgumentRate_;
        return wholeRate_;
    }
    return RateOver(rLo, rHi, argumentRate);
}

double VisibilityBounds::RateOver(double rLo, double rHi, double* argumentRate) const {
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
    if (argumentRate != nullptr) {
        *argumentRate =
            kRateMargin * std::max(std::fabs(lo + perigeeDrift_), std::fabs(hi + perigeeDrift_));
    }
    return kRateMargin * rate;
}

double VisibilityBounds::TurnTime(double radius, double angle) const {
    // Towards perigee the turn quickens: take the rate at the radius the step could reach.
    const double first = angle / DirectionRate(radius, radius);
    const double lowest = std::max(perigee_, radius - radialRate_ * first);
    return angle / DirectionRate(lowest, std::min(apogee_, radius + radialRate_ * first));
}

double VisibilityBounds::AngleError(double r) const {
    if (nearlyCircular_) return wholeAngleError_;
    return AngleErrorAt(r);
}

double VisibilityBounds::AngleErrorAt(double r) const {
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

bool VisibilityBounds::KeepsBeyond(bool up, const CentralPosition& p0, const CentralPosition& p1,
                                   double gap, double beyond) const {
    const double width = gap + beyond;
    const double rLo = std::max(
        perigee_, std::min(p0.radius, p1.radius) - radialRate_ * width - 2.0 * radiusError_);
    const double rHi = std::min(
        apogee_, std::max(p0.radius, p1.radius) + radialRate_ * width + 2.0 * radiusError_);
    // The cone's derivatives grow without bound as the radius nears the sphere.
    if (!(rLo > 1.0 + 1e-6) || !(gap > 0.0)) return false;
    double argumentRate = 0.0;
    const double turn = DirectionRate(rLo, rHi, &argumentRate);
    const double angleError = AngleError(rLo);
    const double angleLo = std::min(p0.angle, p1.angle) - turn * width - 2.0 * angleError;
    const double angleHi = std::max(p0.angle, p1.angle) + turn * width + 2.0 * angleError;
    if (!(angleLo > 0.0) || !(angleHi < std::numbers::pi)) return false;
    const double sinLo = std::min(std::sin(angleLo), std::sin(angleHi));  // sin is concave there

    // The angle g between observer and satellite: cos g = s.o with s the satellite's direction,
    // so |g''| <= (|s''| + g'^2) / sin g, |g'| <= |s'| <= w and |s''| <= |w'| + w^2 for the
    // angular velocity w = u' h + N' z, whose change is u'' h + u' N' z x h.
    const double meanRate = std::max(std::fabs(meanRateLo_), std::fabs(meanRateHi_));
    const double k = a_ * a_ * std::sqrt(1.0 - e_ * e_);
    const double argumentAcceleration =
        meanAcceleration_ * k / (rLo * rLo) + 2.0 * meanRate * k * radialRate_ / (rLo * rLo * rLo);
    const double turnAcceleration =
        argumentAcceleration + argumentRate * std::fabs(nodeRate_) * sinI_;
    const double angleCurvature = (turnAcceleration + 2.0 * turn * turn) / sinLo;
    // The cone c(r) = acos(1 / r): c' = 1 / (r sqrt(r^2 - 1)), |c''| = (2 r^2 - 1) / (r^2 (r^2 -
    // 1)^1.5), both falling with r; and r'' = a e (cos E E'^2 + sin E E''), E' = M' a / r.
    const double root = std::sqrt(rLo * rLo - 1.0);
    const double cone1 = 1.0 / (rLo * root);
    const double cone2 = (2.0 * rLo * rLo - 1.0) / (rLo * rLo * root * root * root);
    const double eccentricRate = meanRate * a_ / rLo;
    const double radialAcceleration =
        a_ * e_ *
        (eccentricRate * eccentricRate + meanAcceleration_ * a_ / rLo +
         meanRate * a_ * radialRate_ / (rLo * rLo));
    const double curvature = kRateMargin * (angleCurvature + cone2 * radialRate_ * radialRate_ +
                                            cone1 * radialAcceleration);
    const double error = AngleError(rLo) + radiusError_ * cone1;

    // Along the line through the two excesses, extrapolated tau beyond p1: the excess differs
    // from it by at most curvature / 2 tau (tau + gap), and the errors of the two samples grow
    // with the extrapolation. The bound is concave in tau, so it holds if it holds at both ends.
    const double sign = up ? 1.0 : -1.0;
    const double excess0 = sign * (HorizonCone(p0.radius) - p0.angle);
    const double excess1 = sign * (HorizonCone(p1.radius) - p1.angle);
    const double slope = (excess1 - excess0) / gap;
    const auto lowest = [&](double tau) {
        return excess1 + slope * tau - 0.5 * curvature * tau * (tau + gap) -
               error * (2.0 + 2.0 * tau / gap);
    };
    return lowest(0.0) > 0.0 && lowest(beyond) > 0.0;
}

double VisibilityBounds::SkipFrom(bool up, const CentralPosition& p,
                                  const CentralPosition* previous, double sinceDays) const {
    const double error = 2.0 * AngleError(p.radius);
    const auto margin = [&](const CentralPosition& q) {
        const double m = HorizonCone(q.radius) - q.angle;
        return (up ? m : -m) - error;
    };
    const double now = margin(p);
    if (!(now > 0.0)) return 0.0;
    const double rate = DirectionRate(p.radius, p.radius);
    // The two-sided test proves a step w from margins m and m - s w while (2 m - s w) / 2 > r w /
    // 2, so up to 2 m / (r + s) at the approach speed s the last step showed.
    double approach = rate;
    if (previous != nullptr && sinceDays > 0.0) {
        approach = std::clamp((margin(*previous) - now) / sinceDays, 0.7 * rate, rate);
    }
    return kProposalMargin * 2.0 * now / (rate + approach);
}

}  // namespace tav
