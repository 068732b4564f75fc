#pragma once
// The stretch of a pass the rotator follows at a station with a horizon mask: the mask's windows
// of the pass (MaskedWindows.h), searched once a pass, and of them the one now or next.

#include <optional>
#include <utility>
#include <vector>

#include "events/HorizonMask.h"
#include "model/PassTypes.h"
#include "track/TrackModel.h"

namespace tav {

class MaskedPass {
public:
    // model: asked only when the mask cuts.
    MaskedPass(const TrackModel* model, HorizonMask mask) : model(model), mask(std::move(mask)) {}

    // The window of pass above the mask that is up at the UTC DayNumber day or rises next; the
    // pass itself without a mask that cuts; none once the satellite stays behind the mask for
    // the rest of the pass.
    std::optional<PrecisePass> WindowAt(const PrecisePass& pass, double day);
    // The mask's elevation at an azimuth: where the rotator waits for the rise.
    double RiseElevation(double azimuth) const;

private:
    const TrackModel* model;
    HorizonMask mask;
    int searchedSlot = -1;
    double searchedAos = 0.0, searchedLos = 0.0;
    std::vector<PrecisePass> windows;
};

}  // namespace tav
