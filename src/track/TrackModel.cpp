#include "track/TrackModel.h"

#include <cmath>

#include "events/PassStream.h"
#include "events/WorkPool.h"
#include "export/TrackGround.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

class ListingModel : public TrackModel {
public:
    // A catalogue's passes are searched on every core.
    ListingModel(const TrackSets& chosen, const Qth& qth)
        : table(chosen),
          qth(qth),
          skies(SkyGeometries(chosen, SearchSite(qth))),
          pool(MachineCores()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].predictable) entries.push_back({&table[i], static_cast<int>(i + 1)});
        }
    }

    SkyAt SkyOf(int slot, double utc) const override {
        return SkyAtTime(skies[static_cast<std::size_t>(slot)], utc);
    }

    SatelliteLook LookAt(int slot, double utc) const override {
        const ElementSet& set = SetOfSlot(table, slot);
        const TopocentricVector v = TopocentricState(set, utc, 0.0, qth);
        const LookAngles look = LookAnglesFrom(v);
        SatelliteLook result;
        result.azimuth = look.azimuth;
        result.elevation = look.elevation;
        result.rangeKm = SlantRangeKm(v);
        // From the model's velocity, as tav-list --track prints it.
        result.rangeRateKmS = RangeRateKmS(set, utc, 0.0, qth);
        const GroundPoint below = SpherePoint(v, qth);
        result.heightKm = below.heightKm;
        result.latitude = below.latitude;
        result.longitude = below.longitude < 0.0 ? below.longitude + 360.0 : below.longitude;
        return result;
    }

    std::vector<PrecisePass> Passes(double startUtc, double endUtc) const override {
        return PassesOfSets(entries, qth, startUtc, endUtc, pool);
    }

    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        return TrackPass(SetOfSlot(table, pass.slot), qth, pass, stepSeconds);
    }

private:
    TrackSets table;
    Qth qth;
    std::vector<PassGeometryAt> skies;  // by slot, from 1
    std::vector<SearchSet> entries;     // the predictable sets, in file order
    mutable WorkPool pool;
};

}  // namespace

std::vector<PrecisePass> PassesOfSets(const std::vector<SearchSet>& sets, const SearchSite& site,
                                      double startUtc, double endUtc, WorkPool& pool) {
    std::vector<PrecisePass> passes;
    if (!(endUtc > startUtc)) return passes;
    StreamPrecisePasses(sets, site, startUtc, endUtc, pool, [&passes](const PrecisePass& p) {
        passes.push_back(p);
        return true;
    });
    return passes;
}

std::vector<PassGeometryAt> SkyGeometries(const TrackSets& chosen, const SearchSite& site) {
    std::vector<PassGeometryAt> skies(1);  // slots count from 1
    for (const ElementSet& set : chosen) {
        skies.push_back(set.predictable ? PassGeometryOf(set, site) : PassGeometryAt{});
    }
    return skies;
}

std::unique_ptr<TrackModel> ListingTrackModel(const TrackSets& chosen, const Qth& qth) {
    return std::make_unique<ListingModel>(chosen, qth);
}

}  // namespace tav
