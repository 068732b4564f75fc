#include "track/TrackModel.h"

#include <algorithm>

#include "core/WorkPool.h"
#include "events/MaskedWindows.h"
#include "events/PassStream.h"
#include "track/PassTimes.h"

namespace tav {

namespace {

class SetsTrackModel : public TrackModel {
public:
    SetsTrackModel(const TrackSets& chosen, const OrbitModelKind& kind, const Observer& observer,
                   const HorizonMask& horizon)
        : table(chosen), kind(kind), observer(observer), horizon(horizon), pool(MachineCores()) {
        models.emplace_back();  // slots count from 1
        skies.emplace_back();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ElementSet& set = table[i];
            // Only predictable sets are ever asked for; the others keep no model.
            if (set.predictable) {
                models.push_back(kind.Make(set, observer));
                // The sky's own propagation of each set, as tav-list --track works out its light.
                skies.push_back(models.back()->Sky());
                entries.push_back({&set, static_cast<int>(i + 1)});
            } else {
                models.emplace_back();
                skies.emplace_back();
            }
        }
    }

    SatelliteLook LookAt(int slot, DayNumber at) const override {
        const std::unique_ptr<OrbitModel>& model = models[static_cast<std::size_t>(slot)];
        return model ? model->LookAt(at) : SatelliteLook{};
    }

    SkyAt SkyOf(int slot, DayNumber at) const override {
        return SkyAtTime(skies[static_cast<std::size_t>(slot)], at.days);
    }

    std::vector<PrecisePass> Passes(DayNumber start, DayNumber end) const override {
        std::vector<PrecisePass> passes;
        if (!(end > start)) return passes;
        StreamPrecisePasses(entries, kind, observer, start.days, end.days, pool,
                            [&passes](const PrecisePass& p) {
                                passes.push_back(p);
                                return true;
                            });
        return MaskCuts(horizon) ? WindowsAbove(passes) : passes;
    }

    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        return models[static_cast<std::size_t>(pass.slot)]->Track(pass, stepSeconds);
    }

    std::optional<double> MagnitudeOf(int slot, DayNumber at,
                                      const MagnitudeAt& law) const override {
        const PassGeometryAt& sky = skies[static_cast<std::size_t>(slot)];
        if (!law || !models[static_cast<std::size_t>(slot)]) return std::nullopt;
        return MagnitudeAtTime(sky, law, JulianDateOf(at).days);
    }

private:
    // Each pass's windows above the mask, in AOS order (a window rises after its pass's AOS,
    // so a later pass's may come first).
    std::vector<PrecisePass> WindowsAbove(const std::vector<PrecisePass>& passes) const {
        std::vector<std::vector<PrecisePass>> ofPass(passes.size());
        pool.ForEach(passes.size(), [&](std::size_t i) {
            const PrecisePass& pass = passes[i];
            // A model of the pass's own: the looks run on several threads at once.
            const ElementSet& set = SetOfSlot(table, pass.slot);
            std::shared_ptr<const OrbitModel> seen = kind.Make(set, observer);
            ofPass[i] = MaskedWindows(pass, LookOf(std::move(seen)), horizon, SpeedBoundKmS(set));
        });
        std::vector<PrecisePass> windows;
        for (const std::vector<PrecisePass>& some : ofPass)
            windows.insert(windows.end(), some.begin(), some.end());
        std::stable_sort(
            windows.begin(), windows.end(),
            [](const PrecisePass& a, const PrecisePass& b) { return AosOf(a) < AosOf(b); });
        return windows;
    }

    TrackSets table;
    const OrbitModelKind& kind;
    Observer observer;
    HorizonMask horizon;
    // By slot, from 1; the looks are asked from the screen's thread only.
    std::vector<std::unique_ptr<OrbitModel>> models;
    std::vector<PassGeometryAt> skies;
    std::vector<SearchSet> entries;  // the predictable sets, in file order
    // Mutable because Passes is const but has to put the pool to work.
    mutable WorkPool pool;
};

}  // namespace

std::unique_ptr<TrackModel> MakeTrackModel(const TrackSets& chosen, const OrbitModelKind& kind,
                                           const Observer& observer, const HorizonMask& horizon) {
    return std::make_unique<SetsTrackModel>(chosen, kind, observer, horizon);
}

}  // namespace tav
