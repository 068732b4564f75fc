#include "events/TwoBodyCrossing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sgp4/Wgs72.h"

namespace tav {

namespace {

// Newton's steps for the crossing, and where they count as settled, s.
constexpr int kSteps = 8;
constexpr double kSettled = 1e-3;

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// An angle's sine and cosine, moved on from the last ones where the move is small: Newton's
// steps move the anomaly and the Earth's turn by little from the sample's (both start at zero),
// and their series are exact to the rounding for a move below kSmallTurn.
constexpr double kSmallTurn = 0.3;

// The series of sin(d) / d and cos(d) in d^2, highest power first.
constexpr double kSineSeries[] = {1.0 / 6227020800.0,
                                  -1.0 / 39916800.0,
                                  1.0 / 362880.0,
                                  -1.0 / 5040.0,
                                  1.0 / 120.0,
                                  -1.0 / 6.0,
                                  1.0};
constexpr double kCosineSeries[] = {-1.0 / 87178291200.0,
                                    1.0 / 479001600.0,
                                    -1.0 / 3628800.0,
                                    1.0 / 40320.0,
                                    -1.0 / 720.0,
                                    1.0 / 24.0,
                                    -0.5,
                                    1.0};

template <std::size_t N>
double Horner(const double (&series)[N], double x) {
    double sum = series[0];
    for (std::size_t i = 1; i < N; ++i) sum = sum * x + series[i];
    return sum;
}

struct Turn {
    double angle = 0.0, s = 0.0, c = 1.0;

    void To(double next) {
        const double d = next - angle;
        if (std::fabs(d) < kSmallTurn) {
            const double sd = d * Horner(kSineSeries, d * d), cd = Horner(kCosineSeries, d * d);
            const double s0 = s;
            s = s0 * cd + c * sd;
            c = c * cd - s0 * sd;
        } else {
            s = std::sin(next);
            c = std::cos(next);
        }
        angle = next;
    }
};

// The two-body orbit through one inertial state, by Lagrange's coefficients in the difference
// of the eccentric anomaly.
class Ellipse {
public:
    Ellipse(const Vec3& r, const Vec3& v) : r0_(r), v0_(v) {
        radius0_ = std::sqrt(Dot(r, r));
        const double inverseA = 2.0 / radius0_ - Dot(v, v) / kMuKm3S2;
        if (!(inverseA > 0.0)) return;
        a_ = 1.0 / inverseA;
        n_ = std::sqrt(kMuKm3S2 * inverseA * inverseA * inverseA);
        rootMuA_ = std::sqrt(kMuKm3S2 * a_);
        sigma_ = Dot(r, v) / rootMuA_;
        cosPart_ = 1.0 - radius0_ / a_;
        inverseN_ = 1.0 / n_;
        aOverR0_ = a_ / radius0_;
        rootMuAOverR0_ = rootMuA_ / radius0_;
        // Newton's error after a step d is at most e d^2 / (2 (1 - e)) (e the eccentricity):
        // a step below this leaves under 1e-15 rad, and its series for the sine and cosine
        // under their rounding.
        const double ecc = std::hypot(sigma_, cosPart_);
        if (ecc < 1.0) {
            settled_ =
                std::clamp(std::sqrt(2e-15 * (1.0 - ecc) / std::max(ecc, 1e-20)), 1e-13, 1e-5);
        }
        valid_ = true;
    }
    bool Valid() const { return valid_; }

    // Position and velocity `seconds` on; Kepler's equation is solved from the last call's
    // anomaly moved on at its rate there (the mean motion times a over r), a step away for
    // Newton's next time.
    void At(double seconds, Vec3* r, Vec3* v) {
        const double m = n_ * seconds;
        double e = warm_ ? turn_.angle + n_ * (seconds - lastSeconds_) * lastAOverR_ : m;
        turn_.To(e);
        double s = turn_.s, c = turn_.c;
        for (int i = 0; i < 20; ++i) {
            const double step =
                (e + sigma_ * (1.0 - c) - cosPart_ * s - m) / (1.0 + sigma_ * s - cosPart_ * c);
            e -= step;
            if (std::fabs(step) < settled_) {
                // Settled: the sine and cosine move with the last step by their series.
                const double s0 = s, half = 0.5 * step * step;
                s -= c * step + s0 * half;
                c += s0 * step - c * half;
                break;
            }
            turn_.To(e);
            s = turn_.s;
            c = turn_.c;
        }
        turn_ = {e, s, c};
        lastSeconds_ = seconds;
        warm_ = true;
        const double radius = a_ * (1.0 + sigma_ * s - cosPart_ * c);
        const double aOverR = a_ / radius;
        lastAOverR_ = aOverR;
        const double f = 1.0 - aOverR0_ * (1.0 - c);
        const double g = seconds + (s - e) * inverseN_;
        const double fDot = -rootMuAOverR0_ * s / radius;
        const double gDot = 1.0 - aOverR * (1.0 - c);
        *r = {f * r0_.x + g * v0_.x, f * r0_.y + g * v0_.y, f * r0_.z + g * v0_.z};
        *v = {fDot * r0_.x + gDot * v0_.x, fDot * r0_.y + gDot * v0_.y,
              fDot * r0_.z + gDot * v0_.z};
    }

private:
    Vec3 r0_, v0_;
    double radius0_ = 0.0, a_ = 0.0, n_ = 0.0, rootMuA_ = 0.0, sigma_ = 0.0, cosPart_ = 0.0;
    double inverseN_ = 0.0, aOverR0_ = 0.0, rootMuAOverR0_ = 0.0;
    bool valid_ = false;
    double settled_ = 1e-13;  // a step at which Kepler's equation counts as solved, rad
    double lastSeconds_ = 0.0, lastAOverR_ = 0.0;
    bool warm_ = false;
    Turn turn_;  // the last anomaly, with its sine and cosine
};

}  // namespace

std::optional<CrossingGuess> TwoBodyCrossing(const EarthFixedState& state, const Vec3& zenith,
                                             double k, double start, bool rising) {
    const double w = kEarthRotationRadS;
    const Vec3& r = state.position;
    // The sample's instant's inertial frame: Earth-fixed axes, the frame's turn added.
    const Vec3 v{state.velocity.x - w * r.y, state.velocity.y + w * r.x, state.velocity.z};
    Ellipse orbit(r, v);
    if (!orbit.Valid()) return std::nullopt;
    // The height is concave near the horizon (gravity bends the path from the plane), so
    // Newton's steps settle on the crossing on the side they start from.
    double t = start;
    Turn earth;
    for (int i = 0; i < kSteps; ++i) {
        Vec3 p, u;
        orbit.At(t, &p, &u);
        earth.To(w * t);
        const double c = earth.c, s = earth.s;
        const Vec3 z{c * zenith.x - s * zenith.y, s * zenith.x + c * zenith.y, zenith.z};
        const Vec3 zRate{-w * z.y, w * z.x, 0.0};
        const double height = Dot(p, z) - k;
        const double rate = Dot(u, z) + Dot(p, zRate);
        if (rate == 0.0 || (rate > 0.0) != rising) return std::nullopt;
        const double step = -height / rate;
        t += step;
        if (std::fabs(step) < kSettled) {
            if (!(t > 0.0)) return std::nullopt;
            return CrossingGuess{t, rate};
        }
    }
    return std::nullopt;
}

}  // namespace tav
