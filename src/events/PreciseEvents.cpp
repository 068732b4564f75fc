#include "events/PreciseEvents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "events/ListingPeak.h"
#include "events/PassEdges.h"
#include "events/VisibilityBounds.h"
#include "orbit/Constants.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// A rise or set is narrowed to a bracket this wide before its instant is interpolated; a stretch
// of time this short whose ends are both down is not searched further for a pass inside it.
constexpr double kResolution = 0.5 * kSecond;
// Shortest scan step, as a fraction of the period: near the horizon the proven skip tends to
// zero, and the halving covers what this step might otherwise step over.
constexpr double kProbeFraction = 1.0 / 200.0;
// Steps, in probes, that the curvature bound is asked to prove after a rise or set.
constexpr double kProvenSteps[] = {8.0, 4.0, 2.0, 1.0};
// Halvings that find how far before a change the curvature bound reaches.
constexpr int kSpanHalvings = 12;

struct Sample {
    double t = 0.0;
    double height = 0.0;  // above the observer's horizon plane, Earth radii
    CentralPosition centre{};
    double excess = 0.0;  // of the horizon cone over the angle (VisibilityBounds.h)
    TopocentricVector line{};
    // The elevation is above zero exactly when the height is.
    bool Up() const { return height > 0.0; }
};

using Bracket = std::pair<Sample, Sample>;  // last sample in the old state, first in the new

}  // namespace

// The search of one set over the window, one pass at a time.
class SetSearch : public PassSource {
public:
    SetSearch(const ElementSet& set, int slot, const Qth& qth, double startUtc, double endUtc)
        : set_(set),
          slot_(slot),
          qth_(qth),
          start_(startUtc),
          end_(endUtc),
          bounds_(set, qth, startUtc, endUtc),
          period_(1.0 / set.meanMotion),
          edges_(slot) {}

    // The next pass in time order; none once the window is done.
    std::optional<PrecisePass> Next() override {
        if (done_) return std::nullopt;
        if (!started_) {
            started_ = true;
            if (const auto why = ListingOrbitRefused(set_, start_, end_)) {
                notes_.push_back({slot_, *why, true, 0.0});
                done_ = true;
                return std::nullopt;
            }
            now_ = At(start_);
            up_ = now_.Up();
            aosEdge_ = {now_.line, std::nullopt};
            if (const std::optional<double> resume = edges_.Began(start_, up_)) JumpTo(*resume);
        }
        Sample& now = now_;
        bool& up = up_;
        std::optional<Bracket>& crossed = crossed_;
        std::optional<Sample>& previous = previous_;
        const double probe = period_ * kProbeFraction;
        // A bound on the cost: an orbit the bounds serve badly is stopped, never left to crawl.
        const double budget = kListingEvaluationsPerDay * std::max(1.0, end_ - start_);
        while (now.t < end_) {
            if (counts_.Total() > budget) {
                notes_.push_back({slot_, "search too costly", false, now.t});
                end_ = now.t;
                break;
            }
            if (!now.Up()) {
                // Where the observer lies outside the band of the orbit's plane the satellite
                // can see, the whole stretch until it enters the band is down.
                const double allowed =
                    bounds_.PlaneAllows(now.t, AscendingNodeEast(set_, now.t, 0.0, qth_));
                if (allowed > now.t + probe) {
                    const Sample next = At(std::min(end_, allowed));
                    if (!next.Up()) {
                        previous.reset();
                        crossed.reset();
                        now = next;
                        continue;
                    }
                    now = At(next.t - kResolution);  // still outside the band, so down
                }
            }
            double step = std::max(Proposal(now, previous), probe);
            bool proven = false;
            if (crossed && !Beyond(crossed->first, crossed->second, probe) &&
                crossed->second.t + kResolution < end_) {
                // The narrowing's sample past the crossing often lies within the model's rounding
                // of it, where the bound proves nothing: a sample a quarter of the resolution on
                // stands in for it (the stretch between them is under the resolution).
                const Sample later = At(crossed->second.t + 0.25 * kResolution);
                if (later.Up() == crossed->second.Up()) {
                    crossed->second = later;
                    now = later;
                }
            }
            if (crossed) {
                // Right after a crossing the first-order proposal is nil; the curvature bound
                // usually proves minutes at once.
                for (double factor : kProvenSteps) {
                    const double span = factor * probe;
                    if (span > step && Beyond(crossed->first, crossed->second, span)) {
                        step = span;
                        proven = true;
                        break;
                    }
                }
            }
            const Sample next = At(std::min(end_, now.t + step));
            std::optional<Bracket> change;
            if (!proven || next.Up() != now.Up()) change = FirstChange(now, next);
            crossed.reset();
            if (!change) {
                previous = now;
                now = next;
                continue;
            }
            previous.reset();
            EdgeLine edge;
            const double t = Crossing(change->first, change->second, &edge);
            const bool rose = !up;
            (rose ? aosEdge_ : losEdge_) = edge;
            up = !up;
            now = change->second;
            crossed = change;
            if (rose) {
                if (const std::optional<double> resume = edges_.Rose(t)) JumpTo(*resume);
            } else if (const std::optional<PrecisePass> pass = edges_.Set(t)) {
                return Finished(*pass);
            }
        }
        done_ = true;
        losEdge_ = {now.line, std::nullopt};
        std::optional<PrecisePass> pass = edges_.Ended(end_, up);
        if (!pass) return std::nullopt;
        pass->endsAfter = true;
        return Finished(*pass);
    }

    SearchEvaluations Evaluations() const override { return counts_; }
    void SetGate(AosGate gate) override { edges_.SetGate(std::move(gate)); }
    const std::vector<SetNote>& Notes() const override { return notes_; }

private:
    // The scan goes on at t: every rise before it is unwanted, and so is a pass up at t.
    void JumpTo(double t) {
        now_ = At(std::min(t, end_));
        up_ = now_.Up();
        edges_.Resumed(up_);
        crossed_.reset();
        previous_.reset();
    }

    Sample At(double t) const {
        ++*phase_;
        Sample s;
        s.t = t;
        const TopocentricVector v = TopocentricState(set_, t, 0.0, qth_);
        s.height = v.up;
        s.line = v;
        s.centre = CentralPositionOf(v);
        s.excess = HorizonExcess(s.centre);
        return s;
    }

    double Proposal(const Sample& s, const std::optional<Sample>& previous) const {
        if (!previous) return bounds_.SkipFrom(s.Up(), s.centre, nullptr, 0.0);
        return bounds_.SkipFrom(s.Up(), s.centre, &previous->centre, s.t - previous->t);
    }

    bool Certified(const Sample& a, const Sample& b) const {
        return bounds_.Keeps(a.Up(), a.centre, b.centre, b.t - a.t);
    }

    // Whether the satellite keeps p1's state for `span` days on from p1, away from p0.
    bool Beyond(const Sample& p0, const Sample& p1, double span) const {
        return bounds_.KeepsBeyond(p1.Up(), p0.centre, p1.centre, std::fabs(p1.t - p0.t), span);
    }

    // The first change of state in (a, b], narrowed to kResolution, or none.
    std::optional<Bracket> FirstChange(const Sample& a, const Sample& b) const {
        if (b.Up() == a.Up()) return FirstChangeByHalving(a, b);
        // A change: narrow it, then prove that nothing changed before it, from the samples the
        // narrowing left in a's state; a stretch that cannot be proven is searched.
        std::vector<Sample> before{a};
        const Bracket change = Narrowed(a, b, &before);
        // How far back from the change the curvature bound reaches. The narrowing's last sample
        // often lies within the models' rounding of the crossing, where the bound proves
        // nothing: a sample a quarter of the resolution before it then stands in for it (the
        // stretch between them is under the resolution).
        Sample last = change.first;
        if (!Beyond(change.second, last, kResolution) && last.t - a.t > kResolution) {
            const Sample earlier = At(last.t - 0.25 * kResolution);
            if (earlier.Up() == a.Up()) last = earlier;
        }
        double reach = 0.0;
        if (Beyond(change.second, last, last.t - a.t)) {
            reach = last.t - a.t;
        } else {
            double hi = last.t - a.t;
            for (int i = 0; i < kSpanHalvings; ++i) {
                const double span = 0.5 * (reach + hi);
                (Beyond(change.second, last, span) ? reach : hi) = span;
            }
        }
        const double covered = last.t - reach;
        for (std::size_t i = 0; i + 1 < before.size(); ++i) {
            const Sample& from = before[i];
            if (from.t >= covered) break;
            Sample to = before[i + 1];
            if (to.t > covered && !Certified(from, to)) {
                to = At(covered);
                if (to.Up() != a.Up()) {
                    if (std::optional<Bracket> earlier = FirstChangeByHalving(from, to)) {
                        return earlier;
                    }
                    break;  // cannot happen: the curvature bound holds there
                }
            }
            if (std::optional<Bracket> earlier = FirstChangeByHalving(from, to)) return earlier;
        }
        return change;
    }

    // Halving visits the left half first, so every earlier stretch is proven free of a change
    // or shorter than the resolution.
    std::optional<Bracket> FirstChangeByHalving(const Sample& a, const Sample& b) const {
        if (b.Up() == a.Up() && Certified(a, b)) return std::nullopt;
        if (b.t - a.t <= kResolution) {
            if (b.Up() != a.Up()) return Bracket{a, b};
            return std::nullopt;
        }
        const Sample middle = At(0.5 * (a.t + b.t));
        if (std::optional<Bracket> left = FirstChangeByHalving(a, middle)) return left;
        return FirstChangeByHalving(middle, b);  // the middle is in a's state here
    }

    // A bracket of at most kResolution around a change between lo and hi (in different states);
    // the samples that land in lo's state are added to *visited in time order. The excess of
    // the horizon cone over the angle at the Earth's centre is close to straight over a step, so
    // its secant lands next to the crossing; stepping a little past it moves the other end, and
    // two or three samples close the bracket. Halving takes over where the secant keeps moving
    // the same end.
    Bracket Narrowed(Sample lo, Sample hi, std::vector<Sample>* visited) const {
        const PhaseOf phase(this, counts_.crossings);
        int lastEnd = 0;  // -1: lo moved last, +1: hi
        int sameEnd = 0;
        while (hi.t - lo.t > kResolution) {
            const double width = hi.t - lo.t;
            double t = lo.t + width * lo.excess / (lo.excess - hi.excess);
            t += lastEnd * -0.25 * kResolution;
            if (sameEnd >= 2 || !(t > lo.t && t < hi.t)) t = lo.t + 0.5 * width;
            t = std::clamp(t, lo.t + 0.1 * kResolution, hi.t - 0.1 * kResolution);
            const Sample m = At(t);
            const int end = m.Up() == lo.Up() ? -1 : 1;
            (end < 0 ? lo : hi) = m;
            if (end < 0) visited->push_back(m);
            sameEnd = end == lastEnd ? sameEnd + 1 : 0;
            lastEnd = end;
        }
        return {lo, hi};
    }

    // Where the elevation crosses zero in the bracket: where the height does, linearly between
    // the ends. The line there lies as far between theirs (half a second apart, within
    // centimetres of the model's own), and the height's rate over the bracket is the sine's rate
    // at the horizon, times the range.
    static double Crossing(const Sample& a, const Sample& b, EdgeLine* edge) {
        const double fraction = std::clamp(a.height / (a.height - b.height), 0.0, 1.0);
        const auto between = [fraction](double p, double q) { return p + (q - p) * fraction; };
        edge->line = {between(a.line.south, b.line.south), between(a.line.east, b.line.east),
                      between(a.line.up, b.line.up)};
        const double range = SlantRangeKm(edge->line) / listingEarthRadiusKm;
        edge->sineRate.reset();
        if (range > 0.0 && b.t > a.t) edge->sineRate = (b.height - a.height) / (b.t - a.t) / range;
        return a.t + (b.t - a.t) * fraction;
    }

    PrecisePass Finished(PrecisePass pass) const {
        pass.durationSeconds = (pass.los - pass.aos) * 86400.0;
        PlaceListingPeak(set_, qth_, bounds_, aosEdge_, losEdge_, &counts_.peak, &pass);
        return pass;
    }

    const ElementSet& set_;
    int slot_;
    Qth qth_;
    double start_, end_;
    VisibilityBounds bounds_;
    double period_;
    // Evaluations go to the phase the search is in; a scope moves them to another one.
    struct PhaseOf {
        PhaseOf(const SetSearch* search, long& counter) : search(search), back(search->phase_) {
            search->phase_ = &counter;
        }
        ~PhaseOf() { search->phase_ = back; }
        PhaseOf(const PhaseOf&) = delete;
        PhaseOf& operator=(const PhaseOf&) = delete;
        const SetSearch* search;
        long* back;
    };
    mutable SearchEvaluations counts_;
    mutable long* phase_ = &counts_.scan;

    // Where the scan stands between passes.
    bool started_ = false, done_ = false;
    PassEdges edges_;
    Sample now_{};
    bool up_ = false;
    std::optional<Bracket> crossed_;  // the rise or set just passed
    std::optional<Sample> previous_;  // the last scan sample, in the state of now
    EdgeLine aosEdge_, losEdge_;      // at the pass's ends, for their looks
    std::vector<SetNote> notes_;
};

std::unique_ptr<PassSource> MakeListingPassSource(const ElementSet& set, int slot, const Qth& qth,
                                                  double startUtc, double endUtc) {
    return std::make_unique<SetSearch>(set, slot, qth, startUtc, endUtc);
}

std::vector<PrecisePass> FindPrecisePasses(const SatelliteTable& table, const Qth& qth,
                                           double startUtc, double endUtc) {
    return FindPrecisePasses(table, qth, startUtc, endUtc, nullptr);
}

std::optional<std::string> ListingOrbitRefused(const ElementSet& set, double startUtc,
                                               double endUtc) {
    // Revolutions a day at the window's ends, the mean anomaly being (n + d dt) dt.
    const double at[] = {set.meanMotion + 2.0 * set.decayRate * (startUtc - set.perigeeTime),
                         set.meanMotion + 2.0 * set.decayRate * (endUtc - set.perigeeTime)};
    const double highest = std::max(at[0], at[1]);
    if (!(std::min(at[0], at[1]) > 0.0)) return "mean motion not positive in the window";
    // The semi-major axis of the model's own law, in Earth radii of 6378 km.
    const double a = static_cast<double>(42220.0f) *
                     std::pow(highest, static_cast<double>(-2.0f / 3.0f)) / 6378.0;
    if (!(a * (1.0 - set.eccentricity) >= 1.0)) return "orbit inside the Earth in the window";
    return std::nullopt;
}

std::vector<PrecisePass> FindPrecisePasses(const SatelliteTable& table, const Qth& qth,
                                           double startUtc, double endUtc, long* propagations,
                                           std::vector<SetNote>* notes) {
    std::vector<PrecisePass> passes;
    if (!(endUtc > startUtc)) return passes;
    for (int slot = 1; slot <= table.satCount && slot < kTableSlots; ++slot) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable) continue;
        SetSearch search(set, slot, qth, startUtc, endUtc);
        while (std::optional<PrecisePass> pass = search.Next()) passes.push_back(*pass);
        if (propagations != nullptr) *propagations += search.Propagations();
        if (notes != nullptr)
            notes->insert(notes->end(), search.Notes().begin(), search.Notes().end());
    }
    // Stable: the sets went in table order, so equal AOS keep it.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const PrecisePass& a, const PrecisePass& b) { return a.aos < b.aos; });
    return passes;
}

}  // namespace tav
