#pragma once
// The passes of a run turned into the windows above its station's horizon mask, handed on in
// AOS order: a window rises after its pass's AOS, so the windows of a stretch of passes go on
// only once no later pass can give one before them.

#include <cstddef>
#include <vector>

#include "core/WorkPool.h"
#include "events/HorizonMask.h"
#include "events/SearchStats.h"
#include "export/SetModels.h"
#include "model/PassTypes.h"
#include "run/RunSlots.h"

namespace tav {

// The windows of one pass above the horizon (the pass itself without a mask), looked at on its
// set's model: those that reach into the search from startUtc to endUtc, marked as a pass is
// where they are up at its start or still up at its end. A pass up at the start may clear the
// mask only before it, one still up at the end only after it.
// stats, when given, counts the looks.
std::vector<PrecisePass> WindowsOf(const HorizonMask& horizon, SetModels& models,
                                   const PrecisePass& pass, double startUtc, double endUtc,
                                   SearchStats* stats = nullptr);

class MaskedStream {
public:
    // Each pass is cut at its slot's horizon, to the windows reaching into startUtc to endUtc.
    MaskedStream(const RunSlots& slots, SetModels& models, double startUtc, double endUtc,
                 SearchStats* stats)
        : slots_(slots), models_(models), startUtc_(startUtc), endUtc_(endUtc), stats_(stats) {}

    // The next stretch's passes (in AOS order) in; the windows that can go on now out, in AOS
    // order with ties in the order their passes came. They stay valid until the next call.
    const std::vector<const PrecisePass*>& Take(const std::vector<const PrecisePass*>& stretch,
                                                WorkPool& pool);
    // Once the search is done: the windows still held.
    const std::vector<const PrecisePass*>& Rest();

private:
    struct Held {
        std::size_t order = 0;
        PrecisePass window;
    };
    const std::vector<const PrecisePass*>& Release(double before);

    const RunSlots& slots_;
    SetModels& models_;
    double startUtc_ = 0.0, endUtc_ = 0.0;
    SearchStats* stats_ = nullptr;
    std::vector<Held> held_;
    std::vector<PrecisePass> released_;
    std::vector<const PrecisePass*> out_;
    std::size_t order_ = 0;
};

}  // namespace tav
