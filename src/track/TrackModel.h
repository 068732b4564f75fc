#pragma once
// What tav-track asks of the chosen sets: where each satellite is seen from the observer at an
// instant, its light and the Sun's, and its passes, all from one orbit model (OrbitModel.h) per
// set. The screen, --once and the station ask only this. Its times are the model's DayNumbers;
// everything above it holds UtcInstants.
//
// Behind a station's horizon mask a pass is a window above the mask (MaskedWindows.h): AOS and
// LOS where the satellite crosses it, two windows where it dips behind a hill, none for a pass
// that never clears it. So the list, the countdowns, the alarms and the rotator all agree.

#include <memory>
#include <vector>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "core/UtcTime.h"
#include "events/HorizonMask.h"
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
    virtual SatelliteLook LookAt(int slot, DayNumber at) const = 0;
    // Sunlit, penumbra or umbra, and the Sun's elevation at the observer.
    virtual SkyAt SkyOf(int slot, DayNumber at) const = 0;
    // The passes of the chosen sets over [start, end] above the horizon, ordered by AOS.
    virtual std::vector<PrecisePass> Passes(DayNumber start, DayNumber end) const = 0;
    virtual std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const = 0;
    // The visual magnitude under law at an instant; none without a law or a lit side turned
    // here.
    virtual std::optional<double> MagnitudeOf(int, DayNumber, const MagnitudeAt&) const {
        return std::nullopt;
    }
};

// The model kind's look, sky, passes and tracks of the chosen sets from the observer (only the
// predictable sets are ever asked for), the passes cut to the windows above horizon. A
// catalogue's passes and their windows are searched on every core.
std::unique_ptr<TrackModel> MakeTrackModel(const TrackSets& chosen, const OrbitModelKind& kind,
                                           const Observer& observer,
                                           const HorizonMask& horizon = HorizonMask());

}  // namespace tav
