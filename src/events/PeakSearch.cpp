/*
 * Finds the highest point of a sampled function. HighestPoint picks out the samples no lower than
 * their neighbours and hands each to BrentMaximum with those neighbours as the bracket, then keeps
 * the best result. BrentMaximum trusts the caller's fx and calls f once a round, so the samples
 * themselves are not evaluated again.
 */
#include "events/PeakSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav {

namespace {

constexpr double kTolerance = 0.01 / 86400.0;  // a hundredth of a second
constexpr int kBrentLimit = 100;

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

}  // namespace tav
