#include "run/StretchStream.h"

#include <mutex>

#include "run/KeptPass.h"
#include "run/MaskedStream.h"
#include "run/RunNotes.h"
#include "run/SetChoice.h"

namespace tav {

namespace {

// A window above the mask that rises within this of its pass's AOS keeps about the pass's place
// in the stretch, which lets the page draw its plot ahead.
constexpr double kNearRiseDays = 1.0 / 24.0;

// The facts of a pass (or window) the filters keep, its station's name and what the run makes
// of it; the pass's set is held.
void DescribeKept(const ExportRequest& request, const RunSlots& slots, SetModels& models,
                  const KeptDescribe& describe, const PrecisePass& pass, DescribedPass& described) {
    described.facts = KeptFacts(request, models, pass);
    if (!described.facts) return;
    if (const RunStation* station = slots.StationOf(pass.slot)) {
        described.facts->station = station->name;
    }
    describe(pass, described);
}

}  // namespace

bool PipeKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
              const ExportRequest& request, SetModels& models, WorkPool& pool,
              const KeptDescribe& describe, const KeptPut& put, const KeptWeight& weight) {
    const ExportContext& context = request.context;
    const std::vector<SearchSet> searched =
        ReachingSets(slots.Entries(), request, context.observer);
    // With a horizon mask each pass gives its windows above the mask, each a pass of its own,
    // looked for on the pool with the rest of its describing; the writing puts them in order.
    const bool cut = slots.AnyMask();
    WindowMerge merge;
    StretchSteps steps;
    steps.describe = [&](const PrecisePass& pass, DescribedPass& described) {
        // Passes of one set in stretches described side by side share its model.
        const std::unique_lock<std::mutex> hold = models.Hold(pass.slot);
        if (!cut) {
            DescribeKept(request, slots, models, describe, pass, described);
            return;
        }
        for (const PrecisePass& window :
             WindowsOf(slots.HorizonOf(pass.slot), models, pass, context.startUtc, context.endUtc,
                       request.stats)) {
            described.windows.push_back({window, {}});
            DescribedWindow& made = described.windows.back();
            // One rising later may come after any number of others, and gets no place.
            made.described.stretch = described.stretch;
            made.described.place = window.aos - pass.aos <= kNearRiseDays
                                       ? described.place + described.windows.size() - 1
                                       : kNoPlace;
            DescribeKept(request, slots, models, describe, made.window, made.described);
        }
    };
    steps.put = [&](const std::vector<const PrecisePass*>& passes,
                    std::vector<DescribedPass>& described) {
        if (!cut) return put(passes, described);
        merge.Take(passes, described);
        return merge.Windows().empty() || put(merge.Windows(), merge.Described());
    };
    steps.weight = weight;
    std::vector<SetNote> notes;
    bool whole = RunStretchPipeline(searched, *context.model, context.observer, context.startUtc,
                                    context.endUtc, pool, BetweenGate(request), steps, &notes,
                                    request.stats);
    if (whole && cut) {
        merge.Rest();
        whole = merge.Windows().empty() || put(merge.Windows(), merge.Described());
    }
    ReportNotes(request, chosen, slots.SetNotes(std::move(notes)));
    return whole;
}

}  // namespace tav
