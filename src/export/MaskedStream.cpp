/*
 * Cuts passes to the horizon mask and gives the resulting windows out in AOS order while passes
 * still arrive in stretches. Take adds a stretch's windows to held_ and releases those that no
 * later pass can precede; Rest releases what remains after the last stretch. The returned pointers
 * lead into released_, so they last only until the next call of either.
 */
#include "export/MaskedStream.h"

#include <algorithm>
#include <limits>

#include "events/MaskedWindows.h"

namespace tav {

std::vector<PrecisePass> WindowsOf(const ExportContext& context, const ElementSet& set,
                                   const PrecisePass& pass) {
    if (!MaskCuts(context.horizon)) return {pass};
    std::shared_ptr<const OrbitModel> model =
        context.model->Make(set, ObserverAt(context.qth, context.altitudeM));
    return MaskedWindows(pass, LookOf(std::move(model)), context.horizon, SpeedBoundKmS(set));
}

const std::vector<const PrecisePass*>& MaskedStream::Take(
    const std::vector<const PrecisePass*>& stretch, WorkPool& pool) {
    // Each job fills only its own element, so no lock is needed; order_ is counted afterwards,
    // independent of thread timing.
    std::vector<std::vector<PrecisePass>> windows(stretch.size());
    pool.ForEach(stretch.size(), [&](std::size_t i) {
        const PrecisePass& pass = *stretch[i];
        windows[i] = WindowsOf(context_, *setOfSlot_[static_cast<std::size_t>(pass.slot)], pass);
    });
    for (std::vector<PrecisePass>& ofPass : windows) {
        for (PrecisePass& window : ofPass) held_.push_back({order_++, window});
    }
    // Later passes rise at or after this stretch's last AOS, and so do their windows.
    return Release(stretch.empty() ? -std::numeric_limits<double>::infinity()
                                   : stretch.back()->aos);
}

const std::vector<const PrecisePass*>& MaskedStream::Rest() {
    return Release(std::numeric_limits<double>::infinity());
}

// With before at 5.0, a window at 4.2 leaves and one at 5.0 stays.
const std::vector<const PrecisePass*>& MaskedStream::Release(double before) {
    std::sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) {
        return a.window.aos != b.window.aos ? a.window.aos < b.window.aos : a.order < b.order;
    });
    std::size_t ready = 0;
    while (ready < held_.size() && held_[ready].window.aos < before) ++ready;
    released_.clear();
    for (std::size_t i = 0; i < ready; ++i) released_.push_back(held_[i].window);
    held_.erase(held_.begin(), held_.begin() + static_cast<long>(ready));
    // Pointers are taken only once released_ is complete, since its growth could move the windows.
    out_.clear();
    for (const PrecisePass& window : released_) out_.push_back(&window);
    return out_;
}

}  // namespace tav
