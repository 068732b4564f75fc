/*
 * Narrows a pass to the stretch above the horizon mask: the mask's windows are searched once for a
 * pass and kept, and later calls for the same pass only pick from them.
 */
#include "track/MaskedPass.h"

#include <algorithm>

#include "events/MaskedWindows.h"

namespace tav {

std::optional<PrecisePass> MaskedPass::WindowAt(const PrecisePass& pass, double day) {
    if (!MaskCuts(mask) || model == nullptr) return pass;
    if (pass.slot != searchedSlot || pass.aos != searchedAos || pass.los != searchedLos) {
        const TrackModel& seen = *model;
        const int slot = pass.slot;
        const LookFunction look = [&seen, slot](double utc) {
            return TrackPointOf(seen.LookAt(slot, utc), utc);
        };
        windows = MaskedWindows(pass, look, mask);
        searchedSlot = pass.slot;
        searchedAos = pass.aos;
        searchedLos = pass.los;
    }
    for (const PrecisePass& window : windows) {
        // The first window not yet over wins; one without an LOS counts as still open.
        if (window.los >= day || window.noLos) return window;
    }
    return std::nullopt;
}

double MaskedPass::RiseElevation(double azimuth) const {
    return MaskCuts(mask) ? std::max(0.0, mask.ElevationAt(azimuth)) : 0.0;
}

}  // namespace tav
