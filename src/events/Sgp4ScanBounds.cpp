#include "events/Sgp4ScanBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sgp4/Wgs72.h"

namespace tav {

namespace {

// The band's widening: a share of the semi-major axis and a fixed part, km.
constexpr double kBandShare = 0.005;
constexpr double kBandKm = 20.0;
// Rates carry 1 % against rounding and the mean elements' own approximations.
constexpr double kRateMargin = 1.01;
// What the angle test keeps from the cone, radians (a few metres at the horizon).
constexpr double kAngleMargin = 1e-6;
constexpr double kPi = 3.14159265358979323846;
// The bent proof's span lets f fall by this share of its height over the Earth's centre.
constexpr double kBentShare = 0.2;

double Cone(double k, double r) { return r > k ? std::acos(k / r) : 0.0; }

}  // namespace

Sgp4ScanBounds::Sgp4ScanBounds(double meanMotion, double eccentricity, const Vec3& site,
                               const Vec3& zenith)
    : zenith_(zenith) {
    k_ = site.x * zenith.x + site.y * zenith.y + site.z * zenith.z;
    const double mu = kMuKm3S2;
    const double w = kEarthRotationRadS;
    const double aRadii = std::pow(kXke / std::max(meanMotion, 1e-12), 2.0 / 3.0);
    const double a = aRadii * kEarthRadiusKm;
    radiusCap_ = (2.0 * aRadii * (1.0 + eccentricity) + 2.0) * kEarthRadiusKm;
    const double surface = kEarthRadiusKm;
    speedCap_ = std::sqrt(2.2 * mu / surface);
    worstCurvature_ = 1.5 * (mu / (surface * surface) + 2.0 * w * (speedCap_ + w * radiusCap_) +
                             w * w * radiusCap_);

    const double widen = kBandShare * a + kBandKm;
    rLow_ = a * (1.0 - eccentricity) - widen;
    rHigh_ = a * (1.0 + eccentricity) + widen;
    // The band must lie inside the caps, above the observer's horizon level and on an ellipse.
    if (!(eccentricity >= 0.0 && eccentricity < 1.0 && rLow_ > k_ && rHigh_ < radiusCap_)) return;
    // Vis-viva at the lowest radius on the widest ellipse.
    const double aHigh = a + widen;
    vHigh_ = kRateMargin * std::sqrt(mu * (2.0 / rLow_ - 1.0 / aHigh));
    if (!(vHigh_ < speedCap_)) return;
    guardLow_ = rLow_ + 0.5 * widen;
    guardHigh_ = rHigh_ - 0.5 * widen;
    // The inner half's speed: at its lowest radius on the ellipse half as widened. (The band's
    // own speed over its rate margin twice fell below a high circular orbit's perigee speed,
    // which gave those orbits the worst case from their first samples.)
    guardSpeed_ = std::sqrt(mu * (2.0 / guardLow_ - 1.0 / (a + 0.5 * widen)));
    ownCurvature_ = 1.5 * (mu / (rLow_ * rLow_) + 2.0 * w * (vHigh_ + w * rHigh_) + w * w * rHigh_);
    frame_ = 2.0 * w * (vHigh_ + w * rHigh_) + w * w * rHigh_;
    turnRate_ = kRateMargin * ((vHigh_ + kVelocityMargin) / rLow_ + w);
    coneHigh_ = Cone(k_, rHigh_);
    coneLow_ = Cone(k_, rLow_);
    // The node turns at 1.5 n J2 (R / p)^2 cos i: twice that at any inclination, and a little
    // more for the Sun and Moon.
    const double p = rLow_ * (1.0 + eccentricity);
    const double n = meanMotion / 60.0;
    planeTurn_ = w + 2.0 * (3.0 * n * kJ2 * (kEarthRadiusKm / p) * (kEarthRadiusKm / p) + 1e-7);
    period_ = 2.0 * kPi / n;
    zenithTurn_ = w * std::hypot(zenith.x, zenith.y);
    phaseRate_ = kRateMargin * (vHigh_ + kVelocityMargin) / rLow_;
    grow_ = planeTurn_ - w + zenithTurn_;
    coneUp_ = coneLow_ - kAngleMargin;
    coneDown_ = coneHigh_ + kAngleMargin;
    sinConeDown_ = coneDown_ < 0.5 * kPi ? std::sin(coneDown_) : 1.0;
    ownBand_ = true;
}

void Sgp4ScanBounds::Saw(double radius, double speed) {
    if (ownBand_ && !(radius >= guardLow_ && radius <= guardHigh_ && speed <= guardSpeed_)) {
        ownBand_ = false;
    }
}

double Sgp4ScanBounds::AngleSeconds(double f, const ScanPoint& point) const {
    if (!ownBand_ || !(point.radius > 0.0)) return 0.0;
    const double margin = f > 0.0 ? coneLow_ - point.angle : point.angle - coneHigh_;
    return std::max(0.0, margin - kAngleMargin) / turnRate_;
}

namespace {

// Half the arc of a plane that lies within `cone` of the zenith, cosOff the cosine of the
// zenith's angle from the plane (a cone no wider than that angle has a cosine above it: no arc).
double HalfArc(double cone, double cosOff) {
    if (cone >= 0.5 * kPi) return kPi;
    if (!(cone > 0.0)) return 0.0;
    return std::acos(std::min(1.0, std::cos(cone) / cosOff));
}

// The angle from the zenith of the point of that plane `foot` from the zenith's foot.
double AngleOf(double foot, double cosOff) {
    foot = std::fabs(foot);
    return foot >= kPi ? kPi : std::acos(std::clamp(cosOff * std::cos(foot), -1.0, 1.0));
}

}  // namespace

void Sgp4ScanBounds::Fill(double f, const EarthFixedState& state, ScanPoint* point) const {
    ScanPoint& p = *point;
    p.ready = true;
    const Vec3& r = state.position;
    // The inertial velocity, in Earth-fixed axes: the sample's instant's inertial frame.
    const Vec3 v{state.velocity.x - kEarthRotationRadS * r.y,
                 state.velocity.y + kEarthRotationRadS * r.x, state.velocity.z};
    const Vec3 n{r.y * v.z - r.z * v.y, r.z * v.x - r.x * v.z, r.x * v.y - r.y * v.x};
    const double h = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    p.radius = radius;
    if (!(radius > 0.0)) return;
    // The angle between the satellite's direction and the zenith: its cosine is the satellite's
    // own height along the zenith over its radius.
    p.angle = std::acos(std::clamp((f + k_) / radius, -1.0, 1.0));
    if (!(h > 0.0)) return;
    p.plane = true;
    const Vec3 normal{n.x / h, n.y / h, n.z / h};
    const Vec3 e1{r.x / radius, r.y / radius, r.z / radius};
    const Vec3 e2{normal.y * e1.z - normal.z * e1.y, normal.z * e1.x - normal.x * e1.z,
                  normal.x * e1.y - normal.y * e1.x};
    const auto dot = [](const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const double across = std::min(1.0, std::fabs(dot(normal, zenith_)));
    p.across = across;
    p.cosOff = std::sqrt((1.0 - across) * (1.0 + across));
    // The satellite's stray from the plane (the velocity's margin tilts the plane by up to its
    // share of the speed across the radius); the plane's precession and the zenith's travel add
    // to it with time.
    const double stray0 = std::min(1.0, kVelocityMargin * radius / h) + kPlaneSwing;
    // The angle from the zenith, seen on the sample's plane, within which the satellite may be
    // up (down: the widest cone widened) or is surely up (up: the narrowest one narrowed).
    p.c0 = f > 0.0 ? coneUp_ - stray0 : coneDown_ + stray0;
    p.arc0 = HalfArc(p.c0, p.cosOff);
    // How far along the plane the satellite is past the zenith's foot in its direction of
    // travel, from -pi to pi.
    p.past = -std::atan2(dot(zenith_, e2), dot(zenith_, e1));
    // The satellite's foot on the plane moves forward at most at its angular speed (a stray off
    // the plane makes that speed along it a little larger) and at least at the angular speed of
    // the least angular momentum at the highest radius.
    const double stray = std::min(1.0, stray0 + grow_ * period_);
    const double cosStray = std::cos(stray);
    p.fastest = phaseRate_ / cosStray;
    p.least = std::max(0.0, (h - radius * kVelocityMargin) * (1.0 - kMomentumShare)) /
              (rHigh_ * rHigh_) * cosStray;
}

double Sgp4ScanBounds::OrbitSeconds(const ScanPoint& point, bool up, bool forward,
                                    double near) const {
    if (!point.plane) return 0.0;
    const double cosOff = point.cosOff, c0 = point.c0;
    const double grow = grow_, fastest = point.fastest, least = point.least;
    const double sign = up ? -1.0 : 1.0;
    const auto angleAt = [&](double seconds) { return c0 + sign * grow * seconds; };
    const auto halfArc = [&](double seconds) { return HalfArc(angleAt(seconds), cosOff); };
    double past = forward ? point.past : -point.past;
    if (up) {
        // Up while the foot stays on the arc, which narrows: it reaches the far end no sooner
        // than that end at its narrowest within reach...
        const double reachable = std::min(period_, (point.arc0 - past) / fastest);
        if (!(reachable > 0.0)) return 0.0;
        double seconds = std::max(0.0, (halfArc(reachable) - past) / fastest);
        // ... and the near end must not pass it, which the near proof holds for its span.
        if (past < 0.0) {
            const double held = std::max(near, (c0 - point.angle) / grow);
            const double foot = past + least * held;
            if (held < seconds && foot < 0.0 && !(AngleOf(foot, cosOff) < angleAt(seconds))) {
                seconds = held;
            }
        }
        return seconds;
    }
    // No phase is up while the zenith lies farther from the plane than the widened cone.
    // (Within the widest cone's sine the zenith is nearer the plane than the cone.)
    const double plane = point.across > sinConeDown_
                             ? std::clamp((std::asin(point.across) - c0) / grow, 0.0, period_)
                             : 0.0;
    if (past < 0.0) past += 2.0 * kPi;
    // Down while the foot lies between the arc it has left and the next one: it reaches the
    // next no sooner than that one at its widest within reach...
    const double reachable = std::min(period_, (2.0 * kPi - past - point.arc0) / fastest);
    if (!(reachable > 0.0)) return plane;
    double seconds = (2.0 * kPi - past - halfArc(reachable)) / fastest;
    // ... and the arc behind must not widen to where the foot is, which the near proof holds for
    // its span (the foot lies behind it here only while it is less than half round).
    if (past < kPi) {
        const double held = std::max(near, (point.angle - c0) / grow);
        if (held < seconds && AngleOf(past + least * held, cosOff) < angleAt(seconds)) {
            seconds = std::min(seconds, held);
        }
    }
    return std::max(plane, seconds);
}

double Sgp4ScanBounds::BentSeconds(double f, double rate) const {
    if (!(f < 0.0 && f + k_ > 0.0)) return 0.0;
    // The span keeps f above this floor, so gravity along the zenith pulls at least this hard.
    const double floor = f - kBentShare * (f + k_);
    const double pull =
        kMuKm3S2 * (floor + k_) / (rHigh_ * rHigh_ * rHigh_) / kPullMargin - kPullMargin * frame_;
    if (!(pull > 0.0)) return 0.0;
    // f rises no faster than the parabola from its fastest rate bent down by that pull...
    const double up = rate + kVelocityMargin;
    const double discriminant = up * up + 2.0 * pull * f;
    const double rise = up > 0.0 && discriminant >= 0.0 ? (up - std::sqrt(discriminant)) / pull
                                                        : std::numeric_limits<double>::infinity();
    // ... and falls no faster than the one from its slowest rate bent down at the curvature
    // bound, which keeps it above the floor.
    const double down = rate - kVelocityMargin;
    const double c = Curvature();
    const double fall = (down + std::sqrt(down * down + 2.0 * c * (f - floor))) / c;
    return std::min({rise, fall, period_});
}

double Sgp4ScanBounds::SecondOrderSeconds(double f, double rate) const {
    // The first zero of the parabola that starts at |f|, moves towards zero at the largest
    // rate the margin allows and bends at the curvature bound towards it.
    const double h = std::fabs(f);
    const double towards = (f > 0.0 ? -rate : rate) + kVelocityMargin;
    const double c = Curvature();
    return 2.0 * h / (towards + std::sqrt(towards * towards + 2.0 * c * h));
}

bool Sgp4ScanBounds::Proves(double held, double seconds, double f, double rate,
                            const EarthFixedState& state, bool forward, ScanPoint* point) const {
    if (held + SecondOrderSeconds(f, rate) >= seconds) return true;
    if (ownBand_ && held + BentSeconds(f, rate) >= seconds) return true;
    return held + ProvenSeconds(f, rate, state, forward, nullptr, point) >= seconds;
}

double Sgp4ScanBounds::ProvenSeconds(double f, double rate, const EarthFixedState& state,
                                     bool forward, bool* byOrbit, ScanPoint* point) const {
    const double second = SecondOrderSeconds(f, rate);
    if (byOrbit != nullptr) *byOrbit = false;
    if (!ownBand_) return second;
    ScanPoint local;
    ScanPoint& p = point != nullptr ? *point : local;
    if (!p.ready) Fill(f, state, &p);
    const double near = std::max({second, AngleSeconds(f, p), BentSeconds(f, rate)});
    const double orbit = OrbitSeconds(p, f > 0.0, forward, near);
    if (orbit <= near) return near;
    if (byOrbit != nullptr) *byOrbit = true;
    return orbit;
}

std::optional<CrossingGuess> Sgp4ScanBounds::GuessCrossing(double f, double rate,
                                                           const EarthFixedState& state) const {
    const std::optional<double> bent = HeightBend(state);
    if (!bent) return std::nullopt;
    const double bend = *bent;
    constexpr double kHour = 3600.0;
    // The smallest positive root of f + rate t + bend t^2 / 2.
    double t = -1.0;
    if (std::fabs(bend) < 1e-12) {
        if (rate != 0.0) t = -f / rate;
    } else {
        const double discriminant = rate * rate - 2.0 * bend * f;
        if (!(discriminant >= 0.0)) return std::nullopt;
        const double root = std::sqrt(discriminant);
        for (double candidate : {(-rate - root) / bend, (-rate + root) / bend}) {
            if (candidate > 0.0 && (t < 0.0 || candidate < t)) t = candidate;
        }
    }
    if (!(t > 0.0 && t < kHour)) return std::nullopt;
    return TwoBodyCrossing(state, zenith_, k_, t, f <= 0.0);
}

std::optional<double> Sgp4ScanBounds::HeightBend(const EarthFixedState& state) const {
    const Vec3& r = state.position;
    const Vec3& v = state.velocity;
    const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    if (!(radius > 0.0)) return std::nullopt;
    const double w = kEarthRotationRadS;
    const double g = -kMuKm3S2 / (radius * radius * radius);
    // Gravity, Coriolis and centrifugal acceleration in the turning frame.
    const Vec3 a{g * r.x + 2.0 * w * v.y + w * w * r.x, g * r.y - 2.0 * w * v.x + w * w * r.y,
                 g * r.z};
    return a.x * zenith_.x + a.y * zenith_.y + a.z * zenith_.z;
}

double Sgp4ScanBounds::CrossingReach(double rate) const {
    return std::max(0.0, 2.0 * (std::fabs(rate) - kVelocityMargin) / Curvature());
}

}  // namespace tav
