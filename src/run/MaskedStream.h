#pragma once
// The passes of a run turned into the windows above its station's horizon mask, handed on in
// AOS order: a window rises after its pass's AOS, so the windows of a stretch of passes go on
// only once no later pass can give one before them.

#include <cstddef>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
#include "export/ExportContext.h"
#include "model/PassTypes.h"

namespace tav {

// The windows of one pass above the context's horizon (the pass itself without a mask).
std::vector<PrecisePass> WindowsOf(const ExportContext& context, const ElementSet& set,
                                   const PrecisePass& pass);

class MaskedStream {
public:
    // setOfSlot: the set of each slot the passes carry.
    MaskedStream(const ExportContext& context, const std::vector<const ElementSet*>& setOfSlot)
        : context_(context), setOfSlot_(setOfSlot) {}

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

    const ExportContext& context_;
    const std::vector<const ElementSet*>& setOfSlot_;
    std::vector<Held> held_;
    std::vector<PrecisePass> released_;
    std::vector<const PrecisePass*> out_;
    std::size_t order_ = 0;
};

}  // namespace tav
