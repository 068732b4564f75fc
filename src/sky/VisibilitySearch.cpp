#include "sky/VisibilitySearch.h"

#include <algorithm>
#include <cmath>

#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {

Sample VisibilitySampler::At(double s, bool light) const {
    Sample x;
    x.s = s;
    if (known_.geometry && s == knownS_) {
        x.geometry = *known_.geometry;
    } else {
        x.geometry = at_(aosJd_ + s / secondsPerDay);
        ++evaluations_;
    }
    if (!light) return x;
    const InertialVector sun = SunPositionKm(aosJd_ + s / secondsPerDay);
    x.sunKnown = true;
    x.sunKm = sun;
    // Up throughout: the pass's AOS and LOS say so, and the search need not creep along the
    // horizon at both ends to find it again.
    x.margin[Above] =
        options_.minElevationDeg > 0.0 ? x.geometry.elevationDeg - options_.minElevationDeg : 90.0;
    x.margin[Dark] =
        options_.twilightDeg - SunElevationDeg(x.geometry.observerKm, x.geometry.observerUp, sun);
    x.margin[Lit] = ShadowMarginDeg(x.geometry.satelliteKm, sun);
    return x;
}

namespace {

// How much the end that stayed twice is weighed down (Anderson and Bjorck): by how far the new
// sample came down from the one it replaced, or by half where that says nothing.
double Shrink(double fNew, double fOld) {
    const double m = 1.0 - fNew / fOld;
    return m > 0.0 ? m : 0.5;
}

}  // namespace

Bracketed VisibilitySampler::Root(int k, Sample a, Sample b, double tolerance, bool interpolate,
                                  double curvature) const {
    const bool begins = b.Holds(k);
    double fa = a.margin[k], fb = b.margin[k];
    int kept = 0;  // which end stayed last time: -1 a, +1 b
    Sample c = b;
    // The margin strays from the chord between the ends by at most c w^2 / 8, so the chord's
    // crossing lies within c w^3 / (8 |fb - fa|) of the root.
    const auto chordClose = [&] {
        const double w = b.s - a.s;
        return interpolate &&
               curvature * w * w * w <= 8.0 * tolerance * std::abs(b.margin[k] - a.margin[k]);
    };
    for (int i = 0; i < 60 && b.s - a.s > tolerance && !chordClose(); ++i) {
        double s = (a.s * fb - b.s * fa) / (fb - fa);
        // False position creeps up on the root from the side it last landed on, and the end
        // that stays only closes in by the halving: a step a quarter of the tolerance past the
        // chord, towards that end, lands across the root once the chord is that near it and
        // ends the search there, a sample or two early.
        if (kept != 0) s += (kept == -1 ? -0.25 : 0.25) * tolerance;
        if (!(s > a.s && s < b.s)) s = 0.5 * (a.s + b.s);
        c = At(s);
        const double fc = c.margin[k];
        if (c.Holds(k) == b.Holds(k)) {
            if (kept == -1) fa *= Shrink(fc, fb);
            b = c;
            fb = fc;
            kept = -1;
        } else {
            if (kept == 1) fb *= Shrink(fc, fa);
            a = c;
            fa = fc;
            kept = 1;
        }
    }
    if (interpolate && b.margin[k] != a.margin[k]) {
        // The chord through the last two, nearer the root than either end: the time of the
        // last sample alone can round to the wrong second when the root lies near a half.
        const double s = (a.s * b.margin[k] - b.s * a.margin[k]) / (b.margin[k] - a.margin[k]);
        if (s >= a.s && s <= b.s && s != c.s) {
            c.s = s;
            c.evaluated = false;  // the geometry is the last sample's, a moment away
        }
    }
    return {{c, k, begins}, a, b};
}

Sample VisibilitySampler::Highest(double lo, double hi) const {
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

VisibleParts PartsFrom(const Sample& first, const Sample& last,
                       const std::vector<Change>& changes) {
    // A part shorter than this is two limits meeting, not something to look at.
    constexpr double shortestPartSeconds = 0.5;
    std::array<bool, conditionCount> holds{};
    for (int k = 0; k < conditionCount; ++k) holds[k] = first.Holds(k);
    auto all = [&] { return holds[Above] && holds[Dark] && holds[Lit]; };
    VisibleParts parts;
    // The first of the longest is kept.
    const auto add = [&parts](const Sample& start, const Sample& end) {
        const Part part{start, end};
        if (part.Length() < shortestPartSeconds) return;
        if (parts.count == 0 || parts.longest.Length() < part.Length()) parts.longest = part;
        ++parts.count;
    };
    const Sample* start = &first;
    bool visible = all();
    for (const Change& c : changes) {
        holds[c.condition] = c.begins;
        if (all() == visible) continue;
        visible = all();
        if (visible) {
            start = &c.at;
        } else {
            add(*start, c.at);
        }
    }
    if (visible) add(*start, last);
    return parts;
}

namespace {

// A part's end known only from a proof, worked out where the highest point needs it.
Sample Evaluated(const VisibilitySampler& sampler, const Sample& x) {
    return x.evaluated ? x : sampler.At(x.s, false);
}

// The part's highest point from the search's own samples: the highest narrowed between its
// neighbours.
Sample PeakOfSamples(const VisibilitySampler& sampler, const std::vector<Sample>& samples,
                     const Part& longest, double tca) {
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
        const Sample refined = sampler.Highest(std::max(longest.start.s, samples[i - 1].s),
                                               std::min(longest.end.s, samples[i + 1].s));
        if (refined.geometry.elevationDeg > peak.geometry.elevationDeg) peak = refined;
    } else if (tca > longest.start.s && tca < longest.end.s) {
        // An end can be the highest sample while the pass culminates inside the part, short of
        // the first sample within it: the culmination is then searched between its neighbours.
        double lo = longest.start.s, hi = longest.end.s;
        for (const Sample& x : samples) {
            if (x.s < tca) lo = std::max(lo, x.s);
            if (x.s > tca) hi = std::min(hi, x.s);
        }
        const Sample refined = sampler.Highest(lo, hi);
        if (refined.geometry.elevationDeg > peak.geometry.elevationDeg) peak = refined;
    }
    return peak;
}

// The part's highest point where the pass's TCA, its highest point, is known: there when the
// part holds it. Else the part is sampled: a long pass of a high orbit can climb to more than
// one peak, so its ends alone do not tell.
Sample PeakBesideTca(const VisibilitySampler& sampler, const Part& longest, const Sample& atTca) {
    if (atTca.s >= longest.start.s && atTca.s <= longest.end.s) return atTca;
    // The samples below would find the end nearer the TCA the highest, as it is.
    if (sampler.OnePeak()) {
        return Evaluated(sampler, atTca.s < longest.start.s ? longest.start : longest.end);
    }
    constexpr double widestSeconds = 300.0;
    const int steps = std::max(4, static_cast<int>(std::ceil(longest.Length() / widestSeconds)));
    // The time of the ith of steps + 1 samples from the part's start to its end.
    const auto along = [&](int i) {
        if (i == 0) return longest.start.s;
        return i == steps ? longest.end.s : longest.start.s + longest.Length() * i / steps;
    };
    // The first highest is kept, and only it: its neighbours' times bracket the peak.
    Sample best = Evaluated(sampler, longest.start);
    int bestIndex = 0;
    for (int i = 1; i <= steps; ++i) {
        const Sample x = i == steps ? Evaluated(sampler, longest.end) : sampler.At(along(i), false);
        if (x.geometry.elevationDeg > best.geometry.elevationDeg) {
            best = x;
            bestIndex = i;
        }
    }
    if (bestIndex == 0 || bestIndex == steps) return best;
    const Sample refined = sampler.Highest(along(bestIndex - 1), along(bestIndex + 1));
    return refined.geometry.elevationDeg > best.geometry.elevationDeg ? refined : best;
}

}  // namespace

PassVisibility VisibilityFrom(const VisibilitySampler& sampler, const std::vector<Sample>& samples,
                              const Sample& first, const Sample& last, std::vector<Change>& changes,
                              const Sample& atTca, bool peakAtTca, double twilightDeg) {
    const double aosJd = sampler.AosJd();
    SortByTime(changes, [](const Change& c) { return c.at.s; });
    PassVisibility result;
    result.sunElevationAtTcaDeg = -atTca.margin[Dark] + twilightDeg;
    for (const Change& c : changes) {
        if (c.condition == Lit) {
            result.shadowCrossings.push_back({aosJd + c.at.s / secondsPerDay, !c.begins});
        }
    }

    const VisibleParts parts = PartsFrom(first, last, changes);
    if (parts.count == 0) return result;
    const Part& longest = parts.longest;
    result.visible = true;
    result.parts = parts.count;
    result.visibleTwice = parts.count > 1;
    result.startJd = aosJd + longest.start.s / secondsPerDay;
    result.endJd = aosJd + longest.end.s / secondsPerDay;

    const Sample peak = peakAtTca ? PeakBesideTca(sampler, longest, atTca)
                                  : PeakOfSamples(sampler, samples, longest, atTca.s);
    result.maxElevationDeg = peak.geometry.elevationDeg;
    result.maxAzimuthDeg = peak.geometry.azimuthDeg;
    result.maxJd = aosJd + peak.s / secondsPerDay;
    // The sample is the model at maxJd itself (the same sum makes both), so the brightness
    // there needs no second evaluation.
    if (peak.evaluated) {
        result.maxGeometry = peak.geometry;
        if (peak.sunKnown) result.maxSunKm = peak.sunKm;
    }
    return result;
}

}  // namespace tav
