#pragma once
// The passes of a run turned into the windows above its station's horizon mask, handed on in
// AOS order: a window rises after its pass's AOS, so the windows of a stretch of passes go on
// only once no later pass can give one before them.

#include <cstddef>
#include <vector>

#include "events/HorizonMask.h"
#include "events/SearchStats.h"
#include "export/SetModels.h"
#include "model/PassTypes.h"
#include "run/StretchPipeline.h"

namespace tav {

// The windows of one pass above the horizon (the pass itself without a mask), looked at on its
// set's model: those that reach into the search from startUtc to endUtc, marked as a pass is
// where they are up at its start or still up at its end. A pass up at the start may clear the
// mask only before it, one still up at the end only after it.
// stats, when given, counts the looks.
std::vector<PrecisePass> WindowsOf(const HorizonMask& horizon, SetModels& models,
                                   const PrecisePass& pass, double startUtc, double endUtc,
                                   SearchStats* stats = nullptr);

// The described windows of the stretches' passes put back in AOS order, ties in the order their
// passes came, whatever the stretches were.
class WindowMerge {
public:
    // The next stretch's passes (in AOS order), each with its windows described, in; the windows
    // that can go on now are then Windows() and Described(), valid until the next call.
    void Take(const std::vector<const PrecisePass*>& stretch, std::vector<DescribedPass>& passes);
    // Once the search is done: the windows still held.
    void Rest();

    const std::vector<const PrecisePass*>& Windows() const { return out_; }
    std::vector<DescribedPass>& Described() { return outDescribed_; }

private:
    struct Held {
        std::size_t order = 0;
        DescribedWindow window;
    };
    void Release(double before);

    std::vector<Held> held_;
    std::vector<PrecisePass> released_;
    std::vector<const PrecisePass*> out_;
    std::vector<DescribedPass> outDescribed_;
    std::size_t order_ = 0;
};

}  // namespace tav
