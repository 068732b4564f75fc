#include "export/PassBrightness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sky/Sun.h"

namespace tav {

namespace {

constexpr double kDaySeconds = 86400.0;
// The magnitude follows the range and the phase angle, both smooth over a pass: samples this far
// apart bracket the brightest moment, and the golden section closes in on it.
constexpr double kSampleSeconds = 30.0;
constexpr int kFewestSamples = 4;
constexpr int kMostSamples = 60;
constexpr double kToleranceSeconds = 0.5;
constexpr double kNone = std::numeric_limits<double>::infinity();

class Curve {
public:
    Curve(const PassGeometryAt& at, const MagnitudeAt& law) : at_(at), law_(law) {}
    // The magnitude at jd, infinity where there is none (as faint as can be).
    double operator()(double jd) const { return MagnitudeAtTime(at_, law_, jd).value_or(kNone); }

private:
    const PassGeometryAt& at_;
    const MagnitudeAt& law_;
};

// The least value in [lo, hi] near a minimum bracketed there, by golden-section search.
void GoldenSection(const Curve& curve, double lo, double hi, double& bestJd, double& best) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    const double tolerance = kToleranceSeconds / kDaySeconds;
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double f1 = curve(x1), f2 = curve(x2);
    while (hi - lo > tolerance) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = curve(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = curve(x2);
        }
    }
    for (const auto& [x, f] : {std::pair{x1, f1}, std::pair{x2, f2}}) {
        if (f < best) {
            best = f;
            bestJd = x;
        }
    }
}

}  // namespace

std::optional<double> MagnitudeAtTime(const PassGeometryAt& at, const MagnitudeAt& law,
                                      double jdUtc) {
    if (!law) return std::nullopt;
    const PassGeometry g = at(jdUtc);
    return law(g.satelliteKm, g.observerKm, SunPositionKm(jdUtc));
}

PassBrightness BrightnessOf(const PassGeometryAt& at, const MagnitudeAt& law,
                            const PassVisibility& visibility) {
    PassBrightness brightness;
    if (!law || !visibility.visible) return brightness;
    const Curve curve(at, law);
    // At the highest point from the visibility search's own sample where it kept one.
    if (visibility.maxGeometry) {
        const PassGeometry& g = *visibility.maxGeometry;
        brightness.atHighest =
            law(g.satelliteKm, g.observerKm,
                visibility.maxSunKm ? *visibility.maxSunKm : SunPositionKm(visibility.maxJd));
    } else {
        brightness.atHighest = MagnitudeAtTime(at, law, visibility.maxJd);
    }
    const double start = visibility.startJd, end = visibility.endJd;
    const int intervals =
        std::clamp(static_cast<int>(std::ceil((end - start) * kDaySeconds / kSampleSeconds)),
                   kFewestSamples, kMostSamples);
    const double step = (end - start) / intervals;
    double best = kNone, bestJd = start;
    int bestIndex = 0;
    for (int i = 0; i <= intervals; ++i) {
        const double jd = i == intervals ? end : start + i * step;
        const double m = curve(jd);
        if (m < best) {
            best = m;
            bestJd = jd;
            bestIndex = i;
        }
    }
    if (!std::isfinite(best)) return brightness;  // the lit side faces away throughout
    // The minimum lies between the best sample's neighbours (at an end of the part, the
    // search closes in on that end).
    GoldenSection(curve, start + std::max(0, bestIndex - 1) * step,
                  std::min(end, start + (bestIndex + 1) * step), bestJd, best);
    if (brightness.atHighest && *brightness.atHighest < best) {
        best = *brightness.atHighest;
        bestJd = visibility.maxJd;
    }
    brightness.brightest = best;
    brightness.brightestJd = bestJd;
    return brightness;
}

}  // namespace tav
