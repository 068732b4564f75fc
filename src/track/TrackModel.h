#pragma once
// What tav-track asks of an orbit model: where a satellite is seen from the
// observer at an instant, its light and the Sun's, and its passes. The screen, --once and the
// station ask only this, so the model behind it is chosen in one place. Times are UTC DayNumbers.

#include <memory>
#include <vector>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "events/PassSky.h"
#include "events/PassStream.h"
#include "events/PreciseEvents.h"
#include "events/SearchSite.h"
#include "events/WorkPool.h"

namespace tav {

// Every set of the element file in its order, as many as it holds; passes
// and looks name a set by its slot, counted from 1.
using TrackSets = std::vector<ElementSet>;
inline const ElementSet& SetOfSlot(const TrackSets& sets, int slot) {
    return sets[static_cast<std::size_t>(slot - 1)];
}

struct SatelliteLook {
    double azimuth = 0.0, elevation = 0.0;  // degrees
    double rangeKm = 0.0;
    double rangeRateKmS = 0.0;  // positive when receding
    double heightKm = 0.0;      // above the model's Earth
    double latitude = 0.0;      // the sub-satellite point, degrees north
    double longitude = 0.0;     // degrees east, 0 to 360
};

class TrackModel {
public:
    virtual ~TrackModel() = default;
    virtual SatelliteLook LookAt(int slot, double utc) const = 0;
    // Sunlit, penumbra or umbra, and the Sun's elevation at the observer.
    virtual SkyAt SkyOf(int slot, double utc) const = 0;
    // The passes of the chosen sets over [startUtc, endUtc], ordered by AOS.
    virtual std::vector<PrecisePass> Passes(double startUtc, double endUtc) const = 0;
    virtual std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const = 0;
};

// Every pass of the sets over the window in AOS order, searched on the pool.
std::vector<PrecisePass> PassesOfSets(const std::vector<SearchSet>& sets, const SearchSite& site,
                                      double startUtc, double endUtc, WorkPool& pool);

// The sky of every slot of chosen on the site's model, for SkyOf (the
// unpredictable slots' geometry is never asked for).
std::vector<PassGeometryAt> SkyGeometries(const TrackSets& chosen, const SearchSite& site);

// The listing's model, for the sets of chosen that are predictable (the
// others are never asked for).
std::unique_ptr<TrackModel> ListingTrackModel(const TrackSets& chosen, const Qth& qth);
// SGP4/SDP4 as tav-list's precise outputs use it, for an observer altitudeM
// above the WGS-84 ellipsoid; the height is above the ellipsoid too.
std::unique_ptr<TrackModel> Sgp4TrackModel(const TrackSets& chosen, const Qth& qth,
                                           double altitudeM);

}  // namespace tav
