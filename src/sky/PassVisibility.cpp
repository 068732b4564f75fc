#include "sky/PassVisibility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sky/MarginBounds.h"
#include "sky/ProvenVisibility.h"
#include "sky/VisibilitySearch.h"

namespace tav {

namespace {

constexpr double minStepSeconds = 5.0;
constexpr double rootToleranceSeconds = 0.01;
// The other two rates are estimated from the last step; they are halved for safety and kept
// above this floor so a pause in a change does not stretch the step to the cap at once.
constexpr double rateFloor = 1e-4;

double NextStep(const Sample& x, const std::array<double, conditionCount>& rate, double cap) {
    double step = std::abs(x.margin[Dark]) / SunElevationBound(0.0).rate;
    for (int k : {Above, Lit}) {
        step = std::min(step, std::abs(x.margin[k]) / (2.0 * std::max(rate[k], rateFloor)));
    }
    // NaN (a failed model) falls through both comparisons to the shortest step.
    return step > minStepSeconds ? std::min(step, cap) : minStepSeconds;
}

// The search that steps along the whole pass, for a pass without an orbit's reach to prove
// stretches of it by.
PassVisibility SteppedPassVisibility(double aosJd, double tcaJd, double losJd,
                                     const PassGeometryAt& at, const VisibilityOptions& options,
                                     const KnownTca& known, long& evaluations) {
    const VisibilitySampler search(aosJd, at, options, evaluations, known,
                                   (tcaJd - aosJd) * secondsPerDay);
    const double length = std::max(0.0, (losJd - aosJd) * secondsPerDay);
    const double cap = std::clamp(length / 16.0, 10.0, 300.0);

    std::vector<Sample> samples{search.At(0.0)};
    std::vector<Change> changes;
    std::array<double, conditionCount> rate{};
    while (samples.back().s < length) {
        const Sample& prev = samples.back();
        const double step = samples.size() == 1 ? minStepSeconds : NextStep(prev, rate, cap);
        Sample next = search.At(std::min(length, prev.s + step));
        for (int k = 0; k < conditionCount; ++k) {
            rate[k] = std::abs(next.margin[k] - prev.margin[k]) / (next.s - prev.s);
            if (next.Holds(k) != prev.Holds(k)) {
                changes.push_back(search.Root(k, prev, next, rootToleranceSeconds).change);
            }
        }
        samples.push_back(next);
    }
    const Sample atTca = search.At((tcaJd - aosJd) * secondsPerDay);
    return VisibilityFrom(search, samples, samples.front(), samples.back(), changes, atTca, false,
                          options.twilightDeg);
}

}  // namespace

PassVisibility FindPassVisibility(double aosJd, double tcaJd, double losJd,
                                  const PassGeometryAt& at, const VisibilityOptions& options,
                                  const OrbitReach* reach, const KnownTca& known) {
    long evaluations = 0;
    if (reach != nullptr) {
        if (auto proven = ProvenPassVisibility(aosJd, tcaJd, losJd, at, options, *reach, known,
                                               evaluations)) {
            proven->evaluations = evaluations;
            return *std::move(proven);
        }
    }
    PassVisibility stepped =
        SteppedPassVisibility(aosJd, tcaJd, losJd, at, options, known, evaluations);
    stepped.evaluations = evaluations;
    return stepped;
}

}  // namespace tav
