#include "run/MaskedStream.h"

#include <algorithm>
#include <limits>

#include "events/MaskedWindows.h"

namespace tav {

std::vector<PrecisePass> WindowsOf(const HorizonMask& horizon, SetModels& models,
                                   const PrecisePass& pass, double startUtc, double endUtc,
                                   SearchStats* stats) {
    if (!MaskCuts(horizon)) return {pass};
    const LookFunction& look = models.Look(pass.slot);
    long looks = 0;
    const LookFunction counted = [&look, &looks](double t) {
        ++looks;
        return look(t);
    };
    std::vector<PrecisePass> windows = WindowsWithin(
        MaskedWindows(pass, stats ? counted : look, horizon, SpeedBoundKmS(models.Set(pass.slot))),
        startUtc, endUtc);
    if (stats) stats->mask.fetch_add(looks, std::memory_order_relaxed);
    return windows;
}

const std::vector<const PrecisePass*>& MaskedStream::Take(
    const std::vector<const PrecisePass*>& stretch, WorkPool& pool) {
    std::vector<std::vector<PrecisePass>> windows(stretch.size());
    // One job for each set's passes, which share its model.
    const std::vector<std::vector<std::size_t>> bySet = PassesBySet(stretch);
    pool.ForEach(bySet.size(), [&](std::size_t group) {
        for (const std::size_t i : bySet[group]) {
            windows[i] = WindowsOf(slots_.HorizonOf(stretch[i]->slot), models_, *stretch[i],
                                   startUtc_, endUtc_, stats_);
        }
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

const std::vector<const PrecisePass*>& MaskedStream::Release(double before) {
    std::sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) {
        return a.window.aos != b.window.aos ? a.window.aos < b.window.aos : a.order < b.order;
    });
    std::size_t ready = 0;
    while (ready < held_.size() && held_[ready].window.aos < before) ++ready;
    released_.clear();
    for (std::size_t i = 0; i < ready; ++i) released_.push_back(held_[i].window);
    held_.erase(held_.begin(), held_.begin() + static_cast<long>(ready));
    out_.clear();
    for (const PrecisePass& window : released_) out_.push_back(&window);
    return out_;
}

}  // namespace tav
