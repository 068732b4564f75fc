#pragma once
// The pieces both visibility searches share (PassVisibility.cpp steps along a pass,
// ProvenVisibility.cpp proves stretches of it): a sample of the three conditions, the root of a
// change between two samples, the highest point of a stretch and the visible parts.

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "sky/PassVisibility.h"

namespace tav {

inline constexpr double secondsPerDay = 86400.0;

enum Condition { Above, Dark, Lit, conditionCount };

struct Sample {
    double s = 0.0;                               // seconds since AOS
    std::array<double, conditionCount> margin{};  // positive while the condition holds
    PassGeometry geometry;
    bool evaluated = true;  // false: the geometry is not the one at s (states from a proof)
    bool sunKnown = false;  // sunKm holds the Sun at s (a sample of the light)
    InertialVector sunKm;
    bool Holds(int k) const { return margin[k] > 0.0; }
};

struct Change {
    Sample at;
    int condition = Above;
    bool begins = false;  // the condition holds from here on
};

// A change's root with the two samples that bracket it, each on its own side.
struct Bracketed {
    Change change;
    Sample before, after;
};

class VisibilitySampler {
public:
    // Each evaluation of `at` is counted into evaluations. known is what the search knew of
    // the TCA, knownS seconds since AOS; its geometry is taken there in place of an evaluation.
    VisibilitySampler(double aosJd, const PassGeometryAt& at, const VisibilityOptions& options,
                      long& evaluations, const KnownTca& known = {}, double knownS = 0.0)
        : aosJd_(aosJd),
          at_(at),
          options_(options),
          evaluations_(evaluations),
          known_(known),
          knownS_(knownS) {}

    // The whole sample, or (light false) only where the satellite stands: the highest point's
    // search needs no Sun, and the Sun and the shadow cost as much as the model's own step.
    Sample At(double s, bool light = true) const;

    // Where condition k changes between a and b, whose states differ: false position with the
    // Illinois halving, so both ends close in, until they lie `tolerance` seconds apart. The
    // change is at the last sample, or (interpolate) where the chord between the two ends
    // crosses, the sample's geometry kept. With interpolate, a curvature bound on the margin
    // (degrees a second squared) also ends the search once the chord's crossing provably lies
    // within `tolerance` of the root, however far apart the ends still are.
    Bracketed Root(int k, Sample a, Sample b, double tolerance, bool interpolate = false,
                   double curvature = std::numeric_limits<double>::infinity()) const;

    // The elevation's highest point in [lo, hi] by golden section, to a tenth of a second.
    Sample Highest(double lo, double hi) const;

    double AosJd() const { return aosJd_; }
    bool OnePeak() const { return known_.onePeak; }

private:
    double aosJd_;
    const PassGeometryAt& at_;
    VisibilityOptions options_;
    long& evaluations_;
    KnownTca known_;
    double knownS_;
};

// Samples or changes in time order, the order of equal times kept: a pass has a few, sorted
// in place without the buffer stable_sort takes.
template <typename T, typename Time>
void SortByTime(std::vector<T>& items, Time time) {
    constexpr std::size_t fewest = 32;
    if (items.size() > fewest) {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return time(a) < time(b); });
        return;
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && time(items[j]) < time(items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

struct Part {
    Sample start, end;
    double Length() const { return end.s - start.s; }
};

// How many stretches every condition holds in (of half a second or more), and the longest.
struct VisibleParts {
    int count = 0;
    Part longest;
};
// From the first sample's states and the changes in time order.
VisibleParts PartsFrom(const Sample& first, const Sample& last, const std::vector<Change>& changes);

// The pass's visibility from its samples (time order), its changes and the sample at its TCA.
// peakAtTca: the TCA is the pass's highest point, so a part holding it peaks there.
PassVisibility VisibilityFrom(const VisibilitySampler& sampler, const std::vector<Sample>& samples,
                              const Sample& first, const Sample& last, std::vector<Change>& changes,
                              const Sample& atTca, bool peakAtTca, double twilightDeg);

}  // namespace tav
