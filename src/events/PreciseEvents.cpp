#include "events/PreciseEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "events/PeakSearch.h"
#include "events/VisibilityBounds.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// A rise or set is narrowed to a bracket this wide before its instant is interpolated; a stretch
// of time this short whose ends are both down is not searched further for a pass inside it.
constexpr double kResolution = 0.5 * kSecond;
// The scan tries this many times the proven safe skip; where that reaches a rise, or cannot be
// proven free of one, the interval is halved.
constexpr double kStretch = 1.5;
// Shortest scan step, as a fraction of the period: near the horizon the proven skip tends to
// zero, and the halving covers what this step might otherwise step over.
constexpr double kProbeFraction = 1.0 / 200.0;

struct Sample {
    double t = 0.0;
    double height = 0.0;  // above the observer's horizon plane, Earth radii
    CentralPosition centre{};
    // The elevation is above zero exactly when the height is.
    bool Up() const { return height > 0.0; }
};

using Bracket = std::pair<Sample, Sample>;  // last sample in the old state, first in the new

// The search of one set over the window.
class SetSearch {
public:
    SetSearch(const ElementSet& set, const Qth& qth, double startUtc, double endUtc)
        : set_(set),
          qth_(qth),
          start_(startUtc),
          end_(endUtc),
          bounds_(set, startUtc, endUtc),
          period_(1.0 / set.meanMotion) {}

    std::vector<PrecisePass> Run(int slot) const {
        std::vector<PrecisePass> passes;
        Sample now = At(start_);
        PrecisePass pass;
        pass.slot = slot;
        if (now.Up()) {
            pass.aos = start_;
            pass.startsBefore = true;
        }
        bool up = now.Up();
        const double probe = period_ * kProbeFraction;
        while (now.t < end_) {
            const double step = std::max(kStretch * SafeSkip(now), probe);
            const Sample next = At(std::min(end_, now.t + step));
            const std::optional<Bracket> change = FirstChange(now, next);
            if (!change) {
                now = next;
                continue;
            }
            const double t = Crossing(change->first, change->second);
            if (!up) {
                pass = PrecisePass{};
                pass.slot = slot;
                pass.aos = t;
            } else {
                pass.los = t;
                passes.push_back(Finished(pass));
            }
            up = !up;
            now = change->second;
        }
        if (up) {
            pass.los = end_;
            pass.endsAfter = true;
            passes.push_back(Finished(pass));
        }
        return passes;
    }

private:
    Sample At(double t) const {
        Sample s;
        s.t = t;
        const TopocentricVector v = TopocentricState(set_, t, 0.0, qth_);
        s.height = v.up;
        s.centre = CentralPositionOf(v);
        return s;
    }

    double SafeSkip(const Sample& s) const { return bounds_.SkipFrom(s.Up(), s.centre); }

    bool Certified(const Sample& a, const Sample& b) const {
        return bounds_.Keeps(a.Up(), a.centre, b.centre, b.t - a.t);
    }

    // The first change of state in (a, b], narrowed to kResolution, or none. Halving visits the
    // left half first, so every earlier stretch is proven free of a change or shorter than the
    // resolution.
    std::optional<Bracket> FirstChange(const Sample& a, const Sample& b) const {
        if (b.Up() == a.Up() && Certified(a, b)) return std::nullopt;
        if (b.t - a.t <= kResolution) {
            if (b.Up() != a.Up()) return Bracket{a, b};
            return std::nullopt;
        }
        const Sample middle = At(0.5 * (a.t + b.t));
        if (std::optional<Bracket> left = FirstChange(a, middle)) return left;
        return FirstChange(middle, b);  // the middle is in a's state here
    }

    // Where the elevation crosses zero in the bracket: where the height does, linearly between
    // the ends.
    static double Crossing(const Sample& a, const Sample& b) {
        const double fraction = a.height / (a.height - b.height);
        return a.t + (b.t - a.t) * std::clamp(fraction, 0.0, 1.0);
    }

    PrecisePass Finished(PrecisePass pass) const {
        pass.durationSeconds = (pass.los - pass.aos) * 86400.0;
        pass.aosAzimuth = Look(pass.aos).azimuth;
        pass.losAzimuth = Look(pass.los).azimuth;
        const auto elevation = [this](double t) { return Look(t).elevation; };
        pass.tca = HighestPoint(elevation, pass.aos, pass.los, period_);
        const LookAngles peak = Look(pass.tca);
        pass.maxElevation = peak.elevation;
        pass.tcaAzimuth = peak.azimuth;
        return pass;
    }

    LookAngles Look(double t) const { return LookAnglesFrom(TopocentricState(set_, t, 0.0, qth_)); }

    const ElementSet& set_;
    Qth qth_;
    double start_, end_;
    VisibilityBounds bounds_;
    double period_;
};

}  // namespace

std::vector<PrecisePass> FindPrecisePasses(const SatelliteTable& table, const Qth& qth,
                                           double startUtc, double endUtc) {
    std::vector<PrecisePass> passes;
    if (!(endUtc > startUtc)) return passes;
    for (int slot = 1; slot <= table.satCount && slot < kTableSlots; ++slot) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable) continue;
        std::vector<PrecisePass> found = SetSearch(set, qth, startUtc, endUtc).Run(slot);
        passes.insert(passes.end(), found.begin(), found.end());
    }
    // Stable: the sets went in table order, so equal AOS keep it.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const PrecisePass& a, const PrecisePass& b) { return a.aos < b.aos; });
    return passes;
}

}  // namespace tav
