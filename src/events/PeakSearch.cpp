#include "events/PeakSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav {

namespace {

constexpr double kTolerance = 0.01 / 86400.0;  // a hundredth of a second
constexpr int kBrentLimit = 100;
// The rate's zero is taken once a step moves it less than this; the steps shrink faster than
// linearly, so the zero itself lies far closer.
constexpr double kRateTolerance = 1e-3 / 86400.0;
constexpr int kRateLimit = 40;
// What the values (sines) may differ by from their rounding alone: SGP4's come out a few parts
// in 10^9 apart at times microseconds apart.
constexpr double kValueRounding = 1e-8;
// The step over which the values' slope is taken, and how far it may move the rate's zero.
constexpr double kValueStep = 0.2 / 86400.0;
constexpr double kValueReach = 5.0 / 86400.0;

using Rated = std::function<RatedSample(double)>;

// The rate's zero between a (rising) and b (falling) by regula falsi, halving the weight of an
// end that stays twice (Illinois); none when it does not settle.
std::optional<RatedSample> RateZero(const Rated& f, RatedSample a, RatedSample b) {
    double ra = a.rate, rb = b.rate;
    int side = 0;
    double last = a.t;
    for (int i = 0; i < kRateLimit; ++i) {
        double t = a.t + (b.t - a.t) * ra / (ra - rb);
        if (!(t > a.t && t < b.t)) t = 0.5 * (a.t + b.t);
        const RatedSample m = f(t);
        if (std::fabs(t - last) < kRateTolerance || b.t - a.t < kRateTolerance) return m;
        last = t;
        if (m.rate > 0.0) {
            a = m;
            ra = m.rate;
            if (side == -1) rb *= 0.5;
            side = -1;
        } else if (m.rate < 0.0) {
            b = m;
            rb = m.rate;
            if (side == 1) ra *= 0.5;
            side = 1;
        } else {
            return m;
        }
        // The secant through this sample and the last one on the other side: where it would
        // move the zero by less than the tolerance, this sample is the zero already.
        const RatedSample& other = side == -1 ? b : a;
        if (other.rate != m.rate &&
            std::fabs(m.rate * (other.t - m.t) / (other.rate - m.rate)) < kRateTolerance) {
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace

double BrentMaximum(const std::function<double(double)>& f, double a, double b, double x, double fx,
                    double tol, double* best) {
    // Minimises g = -f (Brent, "Algorithms for Minimization without Derivatives", ch. 5).
    constexpr double golden = 0.3819660112501051;  // (3 - sqrt 5) / 2
    double gx = -fx;
    double w = x, v = x, gw = gx, gv = gx;
    double d = 0.0, e = 0.0;
    for (int i = 0; i < kBrentLimit; ++i) {
        const double middle = 0.5 * (a + b);
        const double tol1 = tol + 1e-15 * std::fabs(x);
        const double tol2 = 2.0 * tol1;
        // Stops once both ends of the bracket lie within tol2 of x.
        if (std::fabs(x - middle) <= tol2 - 0.5 * (b - a)) break;
        bool parabolic = false;
        // e is the step before last; it starts at zero, so the first round is a golden section.
        if (std::fabs(e) > tol1) {
            double r = (x - w) * (gx - gv);
            double q = (x - v) * (gx - gw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            const double previous = e;
            // The parabola's step must stay inside the bracket and be under half the step before
            // last, or the steps might not shrink.
            if (std::fabs(p) < std::fabs(0.5 * q * previous) && p > q * (a - x) &&
                p < q * (b - x)) {
                e = d;
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = middle > x ? tol1 : -tol1;
                parabolic = true;
            }
        }
        if (!parabolic) {
            // Steps into the larger part: with a = x = 0 and b = 1, e is 1 and u about 0.38.
            e = x >= middle ? a - x : b - x;
            d = golden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0.0 ? tol1 : -tol1);
        const double gu = -f(u);
        // x moves only to a value at least as high, so the result is never below fx.
        if (gu <= gx) {
            (u >= x ? a : b) = x;
            v = w, gv = gw;
            w = x, gw = gx;
            x = u, gx = gu;
        } else {
            (u < x ? a : b) = u;
            if (gu <= gw || w == x) {
                v = w, gv = gw;
                w = u, gw = gu;
            } else if (gu <= gv || v == x || v == w) {
                v = u, gv = gu;
            }
        }
    }
    *best = -gx;
    return x;
}

double HighestPoint(const std::function<double(double)>& f, const std::vector<double>& times,
                    const std::vector<double>& values) {
    const int n = static_cast<int>(times.size()) - 1;
    if (n < 0) return 0.0;
    double bestTime = times[0], bestValue = -1e300;
    for (int k = 0; k <= n; ++k) {
        // An end counts as a peak on its open side, and equal neighbours both qualify: in 1, 3, 3,
        // 2 both threes are narrowed.
        const bool left = k == 0 || values[k] >= values[k - 1];
        const bool right = k == n || values[k] >= values[k + 1];
        if (!left || !right) continue;
        double peak = values[k];
        const double at =
            n == 0 ? times[0]
                   : BrentMaximum(f, times[std::max(k - 1, 0)], times[std::min(k + 1, n)], times[k],
                                  values[k], kTolerance, &peak);
        // Strict, so the earliest of equal peaks wins.
        if (peak > bestValue) {
            bestValue = peak;
            bestTime = at;
        }
    }
    return bestTime;
}

namespace {

// The rate's zero moved to where the values' own slope says the peak is: a Newton step on the
// values' slope over a short step after the zero, with the rates' slope over the same step
// (both well apart of their rounding), and a look there.
RatedSample ByValues(const Rated& f, const RatedSample& zero) {
    const RatedSample next = f(zero.t + kValueStep);
    const RatedSample& best = next.value > zero.value ? next : zero;
    const double slope = (next.rate - zero.rate) / kValueStep;
    if (!(slope < 0.0)) return best;
    const double valueSlope = (next.value - zero.value) / kValueStep;
    const double t = zero.t + 0.5 * kValueStep - valueSlope / slope;
    if (!(std::fabs(t - zero.t) < kValueReach)) return best;
    // The values differ by their rounding only so near the peak: the Newton step wins unless
    // it is plainly lower.
    const RatedSample peak = f(t);
    return peak.value >= best.value - kValueRounding ? peak : best;
}

}  // namespace

std::optional<RatedSample> HighestByRate(const Rated& f, const std::vector<RatedSample>& samples,
                                         bool byValues) {
    if (samples.empty()) return std::nullopt;
    std::optional<RatedSample> best;
    const auto consider = [&](const RatedSample& s) {
        if (!best || s.value > best->value) best = s;
    };
    const std::size_t n = samples.size();
    if (n == 1 || samples.front().rate <= 0.0) consider(samples.front());
    if (n > 1 && samples.back().rate >= 0.0) consider(samples.back());
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (!(samples[k].rate > 0.0 && samples[k + 1].rate <= 0.0)) continue;
        if (samples[k + 1].rate == 0.0) {
            consider(samples[k + 1]);
            continue;
        }
        const std::optional<RatedSample> zero = RateZero(f, samples[k], samples[k + 1]);
        if (!zero) return std::nullopt;
        // The values' move stays within the samples: a pass of a few seconds has its peak
        // moved past its LOS otherwise.
        const RatedSample moved = byValues ? ByValues(f, *zero) : *zero;
        const bool inside = moved.t >= samples.front().t && moved.t <= samples.back().t;
        consider(inside ? moved : *zero);
    }
    return best;
}

}  // namespace tav
