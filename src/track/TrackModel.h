#pragma once
// What tav-track asks of the chosen sets: where each satellite is seen from the observer at an
// instant, its light and the Sun's, and its passes, all from one orbit model (OrbitModel.h) per
// set. The screen, --once and the station ask only this. Times are UTC DayNumbers.

#include <memory>
#include <vector>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "events/PassSky.h"
#include "export/PassBrightness.h"
#include "model/OrbitModel.h"

namespace tav {

// Every set of the element file in its order, as many as it holds; passes
// and looks name a set by its slot, counted from 1.
using TrackSets = std::vector<ElementSet>;
inline const ElementSet& SetOfSlot(const TrackSets& sets, int slot) {
    return sets[static_cast<std::size_t>(slot - 1)];
}

class TrackModel {
public:
    virtual ~TrackModel() = default;
    virtual SatelliteLook LookAt(int slot, double utc) const = 0;
    // Sunlit, penumbra or umbra, and the Sun's elevation at the observer.
    virtual SkyAt SkyOf(int slot, double utc) const = 0;
    // The passes of the chosen sets over [startUtc, endUtc], ordered by AOS.
    virtual std::vector<PrecisePass> Passes(double startUtc, double endUtc) const = 0;
    virtual std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const = 0;
    // The visual magnitude under law at an instant; none without a law or a lit side turned
    // here.
    virtual std::optional<double> MagnitudeOf(int, double, const MagnitudeAt&) const {
        return std::nullopt;
    }
};

// The model kind's look, sky, passes and tracks of the chosen sets from the observer (only the
// predictable sets are ever asked for). A catalogue's passes are searched on every core.
std::unique_ptr<TrackModel> MakeTrackModel(const TrackSets& chosen, const OrbitModelKind& kind,
                                           const Observer& observer);

}  // namespace tav
