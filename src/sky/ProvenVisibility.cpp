#include "sky/ProvenVisibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sky/VisibilitySearch.h"

namespace tav {

namespace {

constexpr double rootToleranceSeconds = 0.001;
// A stretch no proof covers is halved down to this; a change and back within it can go unseen.
constexpr double narrowestSeconds = 0.5;
// A pass that needs more samples than this is stepped along instead.
constexpr int mostSamples = 4000;

class Cover {
public:
    // samples and changes are emptied and kept for the pass's own.
    Cover(const VisibilitySampler& sampler, const OrbitReach& reach, double twilightDeg,
          std::vector<Sample>& samples, std::vector<Change>& changes)
        : sampler_(sampler),
          reach_(reach),
          twilightDeg_(twilightDeg),
          samples_(samples),
          changes_(changes) {
        samples_.clear();
        changes_.clear();
    }

    bool Ok() const { return ok_; }

    // A sample of the pass, kept; one the bounds cannot serve (a failed model, a radius beyond
    // the reach) ends the proofs.
    Sample Take(double s) {
        Sample x = sampler_.At(s);
        const double r = Length(x.geometry.satelliteKm);
        if (!std::isfinite(x.margin[Dark]) || !std::isfinite(x.margin[Lit]) ||
            !WithinReach(reach_, r) || ++taken_ > mostSamples) {
            ok_ = false;
        }
        samples_.push_back(x);
        return x;
    }

    // Whether the stretch from x `width` seconds to one side keeps x's light and sky, from x
    // alone (the rate bounds).
    bool KeptFrom(const Sample& x, double width) const {
        const double r = Length(x.geometry.satelliteKm);
        const double rLo = std::max(reach_.perigeeKm, r - reach_.radialSpeedKmS * width);
        const bool lit = std::abs(x.margin[Lit]) > ShadowMarginRate(reach_, rLo) * width;
        // In the shadow throughout, the sky's changes make no part.
        if (lit && !x.Holds(Lit)) return true;
        return lit && std::abs(x.margin[Dark]) > SunElevationBound(90.0).rate * width;
    }

    // Every change between the evaluated samples a and b.
    void Between(const Sample& a, const Sample& b) {
        if (!ok_) return;
        const bool litSame = a.Holds(Lit) == b.Holds(Lit);
        const bool darkSame = a.Holds(Dark) == b.Holds(Dark);
        const bool litKept = litSame && Kept(Lit, a, b);
        const bool darkMatters = !(litKept && !a.Holds(Lit));
        if (litKept && (!darkMatters || (darkSame && Kept(Dark, a, b)))) {
            // The sky's change in the shadow needs no time: no part begins or ends with it.
            if (!darkSame) changes_.push_back({a, Dark, b.Holds(Dark)});
            return;
        }
        const int k = !litSame ? Lit : (!darkSame ? Dark : -1);
        if (k >= 0) {
            const Bracketed root =
                sampler_.Root(k, a, b, rootToleranceSeconds, true, Curvature(k, a, b));
            changes_.push_back(root.change);
            Between(a, root.before);
            const int other = k == Lit ? Dark : Lit;
            if (root.before.Holds(other) != root.after.Holds(other)) {
                // Both change within the root's last bracket, which the chord's proof can leave
                // wide: the other's own root, not the bracket's end.
                changes_.push_back(sampler_
                                       .Root(other, root.before, root.after, rootToleranceSeconds,
                                             true, Curvature(other, root.before, root.after))
                                       .change);
            }
            Between(root.after, b);
            return;
        }
        // No state differs, and no proof holds: taken as kept once the stretch is narrow.
        if (b.s - a.s <= narrowestSeconds) return;
        const Sample middle = Take(0.5 * (a.s + b.s));
        Between(a, middle);
        Between(middle, b);
    }

private:
    // A bound on condition k's margin's curvature between a and b, for the root's chord.
    double Curvature(int k, const Sample& a, const Sample& b) const {
        const double width = b.s - a.s;
        if (k == Dark) return DarkBound(a, b, width).curvature;
        const double ra = Length(a.geometry.satelliteKm), rb = Length(b.geometry.satelliteKm);
        const double rLo = LowestRadiusKm(reach_, ra, rb, width);
        return LitBound(a, b, width, ra, rb, rLo, ShadowMarginRate(reach_, rLo)).curvature;
    }

    MarginBound DarkBound(const Sample& a, const Sample& b, double width) const {
        const double rate = SunElevationBound(90.0).rate;
        const double ea = twilightDeg_ - a.margin[Dark], eb = twilightDeg_ - b.margin[Dark];
        const double highest = std::max(std::abs(ea), std::abs(eb)) + 0.5 * rate * width;
        return SunElevationBound(highest);
    }

    MarginBound LitBound(const Sample& a, const Sample& b, double width, double ra, double rb,
                         double rLo, double rate) const {
        const double spread = 0.5 * rate * width;
        const double ga = SunEarthAngleDeg(a.margin[Lit], ra);
        const double gb = SunEarthAngleDeg(b.margin[Lit], rb);
        return ShadowMarginBound(reach_, rLo, std::min(ga, gb) - spread, std::max(ga, gb) + spread);
    }

    // Whether condition k provably keeps the state it has at both a and b between them.
    bool Kept(int k, const Sample& a, const Sample& b) const {
        const double width = b.s - a.s;
        const double sign = a.Holds(k) ? 1.0 : -1.0;
        const double fa = sign * a.margin[k], fb = sign * b.margin[k];
        // StaysPositive's first two tests, before the curvature's sines and arcsines: most
        // stretches are settled by the rate alone.
        if (!(fa > 0.0 && fb > 0.0)) return false;
        if (k == Dark) {
            if (fa + fb > SunElevationBound(90.0).rate * width) return true;
            return StaysPositive(fa, fb, width, DarkBound(a, b, width));
        }
        const double ra = Length(a.geometry.satelliteKm), rb = Length(b.geometry.satelliteKm);
        const double rLo = LowestRadiusKm(reach_, ra, rb, width);
        const double rate = ShadowMarginRate(reach_, rLo);
        if (fa + fb > rate * width) return true;
        return StaysPositive(fa, fb, width, LitBound(a, b, width, ra, rb, rLo, rate));
    }

    const VisibilitySampler& sampler_;
    const OrbitReach& reach_;
    double twilightDeg_;
    std::vector<Sample>& samples_;
    std::vector<Change>& changes_;
    int taken_ = 0;
    bool ok_ = true;
};

// x's states at s, proven rather than sampled.
Sample ProvenAt(const Sample& x, double s) {
    Sample proven = x;
    proven.s = s;
    proven.evaluated = false;
    return proven;
}

}  // namespace

std::optional<PassVisibility> ProvenPassVisibility(double aosJd, double tcaJd, double losJd,
                                                   const PassGeometryAt& at,
                                                   const VisibilityOptions& options,
                                                   const OrbitReach& reach, const KnownTca& known,
                                                   long& evaluations) {
    const double length = (losJd - aosJd) * secondsPerDay;
    const double tca = (tcaJd - aosJd) * secondsPerDay;
    if (options.minElevationDeg > 0.0 || !(length > 0.0) || !(tca >= 0.0 && tca <= length)) {
        return std::nullopt;
    }
    const VisibilitySampler sampler(aosJd, at, options, evaluations, known, tca);
    // Each thread keeps its passes' vectors, so a pass allocates nothing once they have grown.
    thread_local std::vector<Sample> samples;
    thread_local std::vector<Change> changes;
    Cover cover(sampler, reach, options.twilightDeg, samples, changes);
    const Sample atTca = cover.Take(tca);
    if (!cover.Ok()) return std::nullopt;
    Sample first = atTca, last = atTca;
    if (tca > 0.0) {
        if (cover.KeptFrom(atTca, tca)) {
            first = ProvenAt(atTca, 0.0);
        } else {
            first = cover.Take(0.0);
            cover.Between(first, atTca);
        }
    }
    if (tca < length) {
        if (cover.KeptFrom(atTca, length - tca)) {
            last = ProvenAt(atTca, length);
        } else {
            last = cover.Take(length);
            cover.Between(atTca, last);
        }
    }
    if (!cover.Ok()) return std::nullopt;
    if (!first.evaluated) samples.push_back(first);
    if (!last.evaluated) samples.push_back(last);
    SortByTime(samples, [](const Sample& x) { return x.s; });
    return VisibilityFrom(sampler, samples, first, last, changes, atTca, true, options.twilightDeg);
}

}  // namespace tav
