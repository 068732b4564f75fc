// tav-track's SGP4/SDP4 model: the same propagation, frames and pass search
// as tav-list's precise outputs with --model sgp4, so that the screen and
// --once agree with tav-list --track at the same second.

#include <cmath>
#include <numbers>
#include <optional>

#include "events/PassStream.h"
#include "events/SearchSite.h"
#include "events/Sgp4Passes.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "track/TrackModel.h"

namespace tav {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kWgs84A = 6378.137;  // km
constexpr double kWgs84F = 1.0 / 298.257223563;

struct Geodetic {
    double latitude = 0.0, longitude = 0.0, heightKm = 0.0;
};

// An Earth-fixed position on the WGS-84 ellipsoid; a few rounds of the fixed
// point settle the latitude far below what the screen shows.
Geodetic GeodeticOf(const Vec3& r) {
    const double e2 = kWgs84F * (2.0 - kWgs84F);
    const double p = std::hypot(r.x, r.y);
    double lat = std::atan2(r.z, p * (1.0 - e2)), n = kWgs84A;
    for (int i = 0; i < 6; ++i) {
        n = kWgs84A / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
        lat = std::atan2(r.z + e2 * n * std::sin(lat), p);
    }
    Geodetic g;
    g.latitude = lat * kDegrees;
    const double lon = std::atan2(r.y, r.x) * kDegrees;
    g.longitude = lon < 0.0 ? lon + 360.0 : lon;
    // Near the poles the height comes from z, where cos(lat) vanishes.
    g.heightKm = std::fabs(std::cos(lat)) > 0.1 ? p / std::cos(lat) - n
                                                : r.z / std::sin(lat) - n * (1.0 - e2);
    return g;
}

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
        const Geodetic below = GeodeticOf(fixed.position);
        result.heightKm = below.heightKm;
        result.latitude = below.latitude;
        result.longitude = below.longitude;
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
