// tav-track's SGP4/SDP4 model: the same propagation, frames and pass search
// as tav-list's precise outputs with --model sgp4, so that the screen and
// --once agree with tav-list --track at the same second.

#include <cmath>
#include <optional>

#include "events/PassStream.h"
#include "events/SearchSite.h"
#include "events/Sgp4Passes.h"
#include "export/TrackGround.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "track/TrackModel.h"

namespace tav {

namespace {

class Sgp4Model : public TrackModel {
public:
    // A catalogue's passes are searched on every core.
    Sgp4Model(const TrackSets& chosen, const Qth& qth, double altitudeM)
        : table(chosen),
          where(qth, PassModel::Sgp4, altitudeM),
          observer(ObserverOf(where)),
          site(ObserverPosition(observer)),
          skies(SkyGeometries(chosen, where)),
          pool(MachineCores()) {
        models.emplace_back();  // slots count from 1
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ElementSet& set = table[i];
            // Only predictable sets are ever asked for; the others keep no model.
            if (set.predictable) {
                const Sgp4Elements elements = Sgp4ElementsOf(set);
                models.push_back(Propagation{elements, Sgp4(elements)});
                entries.push_back({&set, static_cast<int>(i + 1)});
            } else {
                models.emplace_back();
            }
        }
    }

    SatelliteLook LookAt(int slot, double utc) const override {
        SatelliteLook result;
        std::optional<Propagation>& p = models[static_cast<std::size_t>(slot)];
        if (!p || p->model.InitError() != Sgp4Error::None) return result;
        const Sgp4State state = p->model.Propagate(MinutesSinceEpoch(p->elements, utc));
        // A set that has decayed by now is shown where nothing is.
        if (state.error != Sgp4Error::None) return result;
        const EarthFixedState fixed = EarthFixedOf(state, utc + kDayNumberJulian);
        const LookState look = LookFrom(observer, site, fixed);
        result.azimuth = look.azimuth;
        result.elevation = look.elevation;
        result.rangeKm = look.rangeKm;
        result.rangeRateKmS = look.rangeRateKmS;
        const GroundPoint below = GeodeticPoint(fixed.position);
        result.heightKm = below.heightKm;
        result.latitude = below.latitude;
        result.longitude = below.longitude < 0.0 ? below.longitude + 360.0 : below.longitude;
        return result;
    }

    SkyAt SkyOf(int slot, double utc) const override {
        return SkyAtTime(skies[static_cast<std::size_t>(slot)], utc);
    }

    std::vector<PrecisePass> Passes(double startUtc, double endUtc) const override {
        return PassesOfSets(entries, where, startUtc, endUtc, pool);
    }

    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        return TrackSgp4Pass(SetOfSlot(table, pass.slot), observer, pass, stepSeconds);
    }

private:
    TrackSets table;
    SearchSite where;
    Observer observer;
    Vec3 site;
    // The sky's own propagation of each set, as tav-list --track works out its light.
    std::vector<PassGeometryAt> skies;
    std::vector<SearchSet> entries;  // the predictable sets, in file order
    mutable WorkPool pool;
    struct Propagation {
        Sgp4Elements elements;
        Sgp4 model;
    };
    // Propagate keeps the deep-space integrator's last step: asked from the
    // screen's thread only.
    mutable std::vector<std::optional<Propagation>> models;
};

}  // namespace

std::unique_ptr<TrackModel> Sgp4TrackModel(const TrackSets& chosen, const Qth& qth,
                                           double altitudeM) {
    return std::make_unique<Sgp4Model>(chosen, qth, altitudeM);
}

}  // namespace tav
