/*
 * Cuts a pass into the windows its station sees above the horizon mask, and puts the described
 * windows of successive stretches back into AOS order. WindowMerge holds what a later pass could
 * still come before: Take must be called stretch by stretch in time order, and Rest once after the
 * last, or the windows still held are never handed on.
 */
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
    // Looks are counted in a plain local and added to the shared atomic once per pass; a bare sum
    // needs no stronger ordering than relaxed.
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

void WindowMerge::Take(const std::vector<const PrecisePass*>& stretch,
                       std::vector<DescribedPass>& passes) {
    for (DescribedPass& pass : passes) {
        // The running number outlives the stretch: std::sort is not stable, so Release needs it to
        // keep equal AOS times in arrival order.
        for (DescribedWindow& window : pass.windows) held_.push_back({order_++, std::move(window)});
        pass.windows.clear();
    }
    // Later passes rise at or after this stretch's last AOS, and so do their windows.
    Release(stretch.empty() ? -std::numeric_limits<double>::infinity() : stretch.back()->aos);
}

void WindowMerge::Rest() { Release(std::numeric_limits<double>::infinity()); }

// Windows rising strictly before the bound go out, the others stay held. With held AOS times 10.2,
// 10.5 and 10.7 and a bound of 10.5, ready becomes 1 and only 10.2 goes; Rest's infinite bound
// lets every finite time through.
void WindowMerge::Release(double before) {
    std::sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) {
        const double aosA = a.window.window.aos, aosB = b.window.window.aos;
        return aosA != aosB ? aosA < aosB : a.order < b.order;
    });
    std::size_t ready = 0;
    while (ready < held_.size() && held_[ready].window.window.aos < before) ++ready;
    released_.clear();
    outDescribed_.clear();
    for (std::size_t i = 0; i < ready; ++i) {
        released_.push_back(held_[i].window.window);
        outDescribed_.push_back(std::move(held_[i].window.described));
    }
    held_.erase(held_.begin(), held_.begin() + static_cast<long>(ready));
    out_.clear();
    // Pointers are taken only once released_ is full, since its growth could move the windows and
    // leave earlier pointers dangling.
    for (const PrecisePass& window : released_) out_.push_back(&window);
}

}  // namespace tav
