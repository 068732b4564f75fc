#include "sky/PassVisibility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr double minStepSeconds = 5.0;
constexpr double rootToleranceSeconds = 0.01;
// A part shorter than this is two limits meeting, not something to look at.
constexpr double shortestPartSeconds = 0.5;
// The Sun's elevation can change no faster than the Earth turns (plus the Sun's own ~1 degree a
// day), degrees per second: a true bound, so its condition needs no margin for error.
constexpr double sunElevationRate = 360.99 / secondsPerDay + 1e-5;
// The other two rates are estimated from the last step; they are halved for safety and kept
// above this floor so a pause in a change does not stretch the step to the cap at once.
constexpr double rateFloor = 1e-4;

enum Condition { Above, Dark, Lit, conditionCount };

struct Sample {
    double s = 0.0;                               // seconds since AOS
    std::array<double, conditionCount> margin{};  // positive while the condition holds
    PassGeometry geometry;
    bool Holds(int k) const { return margin[k] > 0.0; }
};

struct Change {
    Sample at;
    int condition = Above;
    bool begins = false;  // the condition holds from here on
};

class Search {
public:
    Search(double aosJd, const PassGeometryAt& at, const VisibilityOptions& options)
        : aosJd_(aosJd), at_(at), options_(options) {}

    // The whole sample, or (light false) only where the satellite stands: the highest point's
    // search needs no Sun, and the Sun and the shadow cost as much as the model's own step.
    Sample At(double s, bool light = true) const {
        Sample x;
        x.s = s;
        x.geometry = at_(aosJd_ + s / secondsPerDay);
        if (!light) return x;
        const InertialVector sun = SunPositionKm(aosJd_ + s / secondsPerDay);
        // Up throughout: the pass's AOS and LOS say so, and the search need not creep along the
        // horizon at both ends to find it again.
        x.margin[Above] = options_.minElevationDeg > 0.0
                              ? x.geometry.elevationDeg - options_.minElevationDeg
                              : 90.0;
        x.margin[Dark] = options_.twilightDeg -
                         SunElevationDeg(x.geometry.observerKm, x.geometry.observerUp, sun);
        x.margin[Lit] = ShadowMarginDeg(x.geometry.satelliteKm, sun);
        return x;
    }

    // Where condition k changes between a and b, whose states differ: false position with the
    // Illinois halving, so both ends close in.
    Change Root(int k, Sample a, Sample b) const {
        const bool begins = b.Holds(k);
        double fa = a.margin[k], fb = b.margin[k];
        int kept = 0;  // which end stayed last time: -1 a, +1 b
        Sample c = b;
        for (int i = 0; i < 60 && b.s - a.s > rootToleranceSeconds; ++i) {
            double s = (a.s * fb - b.s * fa) / (fb - fa);
            if (!(s > a.s && s < b.s)) s = 0.5 * (a.s + b.s);
            c = At(s);
            if (c.Holds(k) == b.Holds(k)) {
                b = c;
                fb = c.margin[k];
                if (kept == -1) fa *= 0.5;
                kept = -1;
            } else {
                a = c;
                fa = c.margin[k];
                if (kept == 1) fb *= 0.5;
                kept = 1;
            }
        }
        return {c, k, begins};
    }

    // The elevation's highest point in [lo, hi] by golden section, to a tenth of a second.
    Sample Highest(double lo, double hi) const {
        const double g = 0.5 * (std::sqrt(5.0) - 1.0);
        Sample x1 = At(hi - g * (hi - lo), false), x2 = At(lo + g * (hi - lo), false);
        while (hi - lo > 0.1) {
            if (x1.geometry.elevationDeg >= x2.geometry.elevationDeg) {
                hi = x2.s;
                x2 = x1;
                x1 = At(hi - g * (hi - lo), false);
            } else {
                lo = x1.s;
                x1 = x2;
                x2 = At(lo + g * (hi - lo), false);
            }
        }
        return x1.geometry.elevationDeg >= x2.geometry.elevationDeg ? x1 : x2;
    }

private:
    double aosJd_;
    const PassGeometryAt& at_;
    VisibilityOptions options_;
};

double NextStep(const Sample& x, const std::array<double, conditionCount>& rate, double cap) {
    double step = std::abs(x.margin[Dark]) / sunElevationRate;
    for (int k : {Above, Lit}) {
        step = std::min(step, std::abs(x.margin[k]) / (2.0 * std::max(rate[k], rateFloor)));
    }
    // NaN (a failed model) falls through both comparisons to the shortest step.
    return step > minStepSeconds ? std::min(step, cap) : minStepSeconds;
}

struct Part {
    Sample start, end;
    double Length() const { return end.s - start.s; }
};

// The stretches in which every condition holds, from the first sample's states and the changes
// in time order.
std::vector<Part> PartsFrom(const Sample& first, const Sample& last,
                            const std::vector<Change>& changes) {
    std::array<bool, conditionCount> holds{};
    for (int k = 0; k < conditionCount; ++k) holds[k] = first.Holds(k);
    auto all = [&] { return holds[Above] && holds[Dark] && holds[Lit]; };
    std::vector<Part> parts;
    Sample start = first;
    bool visible = all();
    for (const Change& c : changes) {
        holds[c.condition] = c.begins;
        if (all() == visible) continue;
        visible = all();
        if (visible) {
            start = c.at;
        } else {
            parts.push_back({start, c.at});
        }
    }
    if (visible) parts.push_back({start, last});
    std::erase_if(parts, [](const Part& p) { return p.Length() < shortestPartSeconds; });
    return parts;
}

}  // namespace

PassVisibility FindPassVisibility(double aosJd, double tcaJd, double losJd,
                                  const PassGeometryAt& at, const VisibilityOptions& options) {
    const Search search(aosJd, at, options);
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
            if (next.Holds(k) != prev.Holds(k)) changes.push_back(search.Root(k, prev, next));
        }
        samples.push_back(next);
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.at.s < b.at.s; });

    PassVisibility result;
    const Sample atTca = search.At((tcaJd - aosJd) * secondsPerDay);
    result.sunElevationAtTcaDeg = -atTca.margin[Dark] + options.twilightDeg;
    for (const Change& c : changes) {
        if (c.condition == Lit) {
            result.shadowCrossings.push_back({aosJd + c.at.s / secondsPerDay, !c.begins});
        }
    }

    const std::vector<Part> parts = PartsFrom(samples.front(), samples.back(), changes);
    if (parts.empty()) return result;
    const Part& longest =
        *std::max_element(parts.begin(), parts.end(),
                          [](const Part& a, const Part& b) { return a.Length() < b.Length(); });
    result.visible = true;
    result.parts = static_cast<int>(parts.size());
    result.visibleTwice = parts.size() > 1;
    result.startJd = aosJd + longest.start.s / secondsPerDay;
    result.endJd = aosJd + longest.end.s / secondsPerDay;

    // The highest sample of the part, narrowed between its neighbours.
    const Sample* best = longest.end.geometry.elevationDeg > longest.start.geometry.elevationDeg
                             ? &longest.end
                             : &longest.start;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        const Sample& x = samples[i];
        if (x.s <= longest.start.s || x.s >= longest.end.s) continue;
        if (x.geometry.elevationDeg > best->geometry.elevationDeg) best = &x;
    }
    Sample peak = *best;
    if (best != &longest.start && best != &longest.end) {
        const auto i = static_cast<std::size_t>(best - samples.data());
        const Sample refined = search.Highest(std::max(longest.start.s, samples[i - 1].s),
                                              std::min(longest.end.s, samples[i + 1].s));
        if (refined.geometry.elevationDeg > peak.geometry.elevationDeg) peak = refined;
    } else if (const double tca = (tcaJd - aosJd) * secondsPerDay;
               tca > longest.start.s && tca < longest.end.s) {
        // An end can be the highest sample while the pass culminates inside the part, short of
        // the first sample within it: the culmination is then searched between its neighbours.
        double lo = longest.start.s, hi = longest.end.s;
        for (const Sample& x : samples) {
            if (x.s < tca) lo = std::max(lo, x.s);
            if (x.s > tca) hi = std::min(hi, x.s);
        }
        const Sample refined = search.Highest(lo, hi);
        if (refined.geometry.elevationDeg > peak.geometry.elevationDeg) peak = refined;
    }
    result.maxElevationDeg = peak.geometry.elevationDeg;
    result.maxAzimuthDeg = peak.geometry.azimuthDeg;
    result.maxJd = aosJd + peak.s / secondsPerDay;
    return result;
}

}  // namespace tav
