#include "events/Sgp4Tca.h"

#include <algorithm>
#include <cmath>

#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// The second sample lies at least this far beyond the Newton step from the first, seconds: the
// values' change between the two must stand well clear of their rounding.
constexpr double kStraddle = 3.0;
// Samples this far apart, seconds, are close enough for the cubic on the sharpest peaks; a
// wider pair takes a plain Newton step first.
constexpr double kWidest = 8.0;
// A flatter peak (its sine's second derivative below kFlatBend per second squared) widens
// both, by up to kWiden: its values change less, and its cubic holds over longer.
constexpr double kFlatBend = 1e-4;
constexpr double kWiden = 3.0;
constexpr int kEvaluations = 6;

Vec3 Add(const Vec3& a, const Vec3& b, double k) {
    return {a.x + b.x * k, a.y + b.y * k, a.z + b.z * k};
}
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The acceleration in the turning frame: gravity with J2, Coriolis and centrifugal terms.
Vec3 Acceleration(const EarthFixedState& e) {
    const Vec3& r = e.position;
    const Vec3& v = e.velocity;
    const double r2 = Dot(r, r);
    const double radius = std::sqrt(r2);
    const double g = -kMuKm3S2 / (r2 * radius);
    const double j = 1.5 * kJ2 * kEarthRadiusKm * kEarthRadiusKm / r2;
    const double z2 = r.z * r.z / r2;
    const double across = g * (1.0 + j * (1.0 - 5.0 * z2));
    const double along = g * (1.0 + j * (3.0 - 5.0 * z2));
    const double w = kEarthRotationRadS;
    return {across * r.x + 2.0 * w * v.y + w * w * r.x, across * r.y - 2.0 * w * v.x + w * w * r.y,
            along * r.z};
}

// The sine of the elevation and its first two derivatives (per second) at t.
struct Sine {
    double t = 0.0;
    double s = 0.0, rate = 0.0, bend = 0.0;
    EarthFixedState state{};
};

Sine SineOf(const Sgp4TcaOrbit& orbit, double t, const EarthFixedState& e) {
    const Vec3 d = Add(e.position, orbit.site, -1.0);
    const Vec3& v = e.velocity;
    const Vec3 a = Acceleration(e);
    const double range = std::sqrt(Dot(d, d));
    const double f = Dot(d, orbit.zenith), f1 = Dot(v, orbit.zenith), f2 = Dot(a, orbit.zenith);
    const double range1 = Dot(d, v) / range;
    const double range2 = (Dot(v, v) + Dot(d, a)) / range - range1 * range1 / range;
    Sine s;
    s.t = t;
    s.state = e;
    s.s = f / range;
    s.rate = f1 / range - f * range1 / (range * range);
    s.bend = f2 / range - 2.0 * f1 * range1 / (range * range) - f * range2 / (range * range) +
             2.0 * f * range1 * range1 / (range * range * range);
    return s;
}

// The rate on [a, b] at u in [0, 1] from the ends' rates and slopes (cubic Hermite), less
// bias, and its slope in u.
struct Cubic {
    const Sine& a;
    const Sine& b;
    double width;  // seconds
    double bias;
    double Rate(double u) const {
        const double u2 = u * u, u3 = u2 * u;
        return (2.0 * u3 - 3.0 * u2 + 1.0) * a.rate + (u3 - 2.0 * u2 + u) * width * a.bend +
               (-2.0 * u3 + 3.0 * u2) * b.rate + (u3 - u2) * width * b.bend - bias;
    }
    double Slope(double u) const {
        const double u2 = u * u;
        return (6.0 * u2 - 6.0 * u) * a.rate + (3.0 * u2 - 4.0 * u + 1.0) * width * a.bend +
               (-6.0 * u2 + 6.0 * u) * b.rate + (3.0 * u2 - 2.0 * u) * width * b.bend;
    }
    // The zero in [0, 1] of a rate that falls from positive to negative: Newton's steps, kept
    // inside the shrinking bracket by halving it where one would leave.
    std::optional<double> Zero() const {
        double lo = 0.0, hi = 1.0;
        const double ra = Rate(lo), rb = Rate(hi);
        if (!(ra > 0.0 && rb < 0.0)) return std::nullopt;
        double u = ra / (ra - rb);
        for (int i = 0; i < 60; ++i) {
            const double r = Rate(u);
            (r > 0.0 ? lo : hi) = u;
            const double slope = Slope(u);
            double next = slope < 0.0 ? u - r / slope : -1.0;
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (std::fabs(next - u) < 1e-13) return next;
            u = next;
        }
        return u;
    }
};

// Where the quintic through both ends' values, rates and bends peaks, in [0, 1]; none when it
// has no peak inside. The bisection stops early once `settled` says every place in its bracket
// gives the caller the same answer.
template <typename Settled>
std::optional<double> QuinticPeak(const Sine& a, const Sine& b, double width,
                                  const Settled& settled) {
    const double v0 = a.rate * width, a0 = a.bend * width * width;
    const double v1 = b.rate * width, a1 = b.bend * width * width;
    const auto slope = [&](double u) {
        const double u2 = u * u, u3 = u2 * u, u4 = u3 * u;
        return a.s * (-30.0 * u2 + 60.0 * u3 - 30.0 * u4) +
               v0 * (1.0 - 18.0 * u2 + 32.0 * u3 - 15.0 * u4) +
               a0 * 0.5 * (2.0 * u - 9.0 * u2 + 12.0 * u3 - 5.0 * u4) +
               b.s * (30.0 * u2 - 60.0 * u3 + 30.0 * u4) +
               v1 * (-12.0 * u2 + 28.0 * u3 - 15.0 * u4) +
               a1 * 0.5 * (3.0 * u2 - 8.0 * u3 + 5.0 * u4);
    };
    constexpr int kSteps = 32;
    // Each piece's end is the next one's start: its slope is taken once.
    double slopeLo = slope(0.0);
    for (int k = 0; k < kSteps; ++k) {
        double lo = double(k) / kSteps, hi = double(k + 1) / kSteps;
        const double slopeHi = slope(hi);
        const bool peaks = slopeLo > 0.0 && slopeHi <= 0.0;
        slopeLo = slopeHi;
        if (!peaks) continue;
        for (int i = 0; i < 50 && !settled(lo, hi); ++i) {
            const double m = 0.5 * (lo + hi);
            (slope(m) > 0.0 ? lo : hi) = m;
        }
        return 0.5 * (lo + hi);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> StraddledTca(const Sgp4TcaOrbit& orbit, double aos,
                                   const EarthFixedState& aosState, double los,
                                   const EarthFixedState& losState) {
    Sine left = SineOf(orbit, aos, aosState), right = SineOf(orbit, los, losState);
    if (!(left.rate > 0.0 && right.rate < 0.0)) return std::nullopt;
    const auto take = [&](const Sine& s) {
        if (s.rate > 0.0 && s.t > left.t) left = s;
        if (s.rate <= 0.0 && s.t < right.t) right = s;
    };
    const auto sample = [&](double t) -> std::optional<Sine> {
        const EarthFixedState e = orbit.state(t);
        if (Dot(e.position, e.position) == 0.0) return std::nullopt;
        Sine s = SineOf(orbit, t, e);
        take(s);
        return s;
    };
    // The first sample goes where the ends' quintic puts the peak, on a whole second: the same
    // pass found from another first sample, its ends a fraction of a millisecond apart, is
    // sampled at the same times. Each further one goes beyond the peak from the last by at
    // least kStraddle, so that the pair closes round it; a plain Newton step while that would
    // leave the pair too wide, and the zero of the pair's own cubic where the last sample
    // gives no step inside it.
    const auto pair = [&] { return (right.t - left.t) / kSecond; };
    std::optional<Sine> last;
    double straddle = kStraddle, widest = kWidest;
    for (int n = 0; n < kEvaluations && pair() > widest; ++n) {
        double next = -1.0;
        if (!last) {
            const double width = pair();
            const auto at = [&](double u) { return left.t + u * width * kSecond; };
            const auto wholeOf = [](double t) { return std::round(t / kSecond) * kSecond; };
            // The time goes to its whole second when that lies inside the pair: once both ends
            // of the bracket round to the same such second, so does every place between.
            const auto settled = [&](double lo, double hi) {
                const double whole = wholeOf(at(lo));
                return whole == wholeOf(at(hi)) && whole > left.t && whole < right.t;
            };
            const std::optional<double> peak = QuinticPeak(left, right, width, settled);
            if (!peak) return std::nullopt;
            next = at(*peak);
            const double whole = wholeOf(next);
            if (whole > left.t && whole < right.t) next = whole;
        } else if (last->bend < 0.0) {
            const double step = -last->rate / last->bend;  // seconds
            next = last->t + step * kSecond;
            if (std::fabs(step) <= 0.5 * widest) {
                next += std::copysign(std::max(std::fabs(step), straddle), step) * kSecond;
            }
        }
        if (!(next > left.t && next < right.t)) {
            const std::optional<double> zero = Cubic{left, right, pair(), 0.0}.Zero();
            if (!zero) return std::nullopt;
            next = left.t + *zero * pair() * kSecond;
        }
        last = sample(next);
        if (!last) return std::nullopt;
        if (n == 0 && last->bend < 0.0) {
            const double scale = std::clamp(std::sqrt(kFlatBend / -last->bend), 1.0, kWiden);
            straddle = kStraddle * scale;
            widest = kWidest * scale;
        }
    }
    const double span = (right.t - left.t) / kSecond;
    if (!(span > 0.0 && span <= widest)) return std::nullopt;
    // The rates' common offset from the values' own slope: the rate's integral over the pair
    // by the trapezoid less its slopes' term is the change of the values.
    const double bias = 0.5 * (left.rate + right.rate) - span * (right.bend - left.bend) / 12.0 -
                        (right.s - left.s) / span;
    const std::optional<double> u = Cubic{left, right, span, bias}.Zero();
    if (!u) return std::nullopt;
    return left.t + *u * span * kSecond;
}

}  // namespace tav
