#include "run/StretchStream.h"

#include <mutex>
#include <optional>

#include "run/KeptPass.h"
#include "run/MaskedStream.h"
#include "run/RunNotes.h"
#include "run/SetChoice.h"

namespace tav {

void StreamKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
                const ExportRequest& request, SetModels& models, WorkPool& pool,
                const KeptStretch& take) {
    const ExportContext& context = request.context;
    const std::vector<SearchSet> searched =
        ReachingSets(slots.Entries(), request, context.observer);
    std::vector<std::optional<PassFacts>> facts;
    std::vector<SetNote> notes;
    bool going = true;
    const auto put = [&](const std::vector<const PrecisePass*>& stretch) {
        facts.assign(stretch.size(), std::nullopt);
        // One job for each set's passes, which share its model and sky.
        const std::vector<std::vector<std::size_t>> bySet = PassesBySet(stretch);
        pool.ForEach(bySet.size(), [&](std::size_t group) {
            for (const std::size_t i : bySet[group]) {
                facts[i] = KeptFacts(request, models, *stretch[i]);
                const RunStation* station = slots.StationOf(stretch[i]->slot);
                if (facts[i] && station) facts[i]->station = station->name;
            }
        });
        going = take(stretch, facts);
        return going;
    };
    // With a horizon mask each pass gives its windows above the mask, each a pass of its own;
    // the windows of passes that rose close together come out in AOS order.
    MaskedStream masked(slots, models, context.startUtc, context.endUtc, request.stats);
    const bool cut = slots.AnyMask();
    StreamPrecisePassStretches(
        searched, *context.model, context.observer, context.startUtc, context.endUtc, pool,
        [&](const std::vector<const PrecisePass*>& stretch) {
            return put(cut ? masked.Take(stretch, pool) : stretch);
        },
        0.0, BetweenGate(request), &notes, request.stats);
    if (cut && going) put(masked.Rest());
    ReportNotes(request, chosen, slots.SetNotes(std::move(notes)));
}

bool PipeKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
              const ExportRequest& request, SetModels& models, WorkPool& pool, const KeptBody& body,
              const KeptPut& put) {
    const ExportContext& context = request.context;
    const std::vector<SearchSet> searched =
        ReachingSets(slots.Entries(), request, context.observer);
    StretchSteps steps;
    steps.describe = [&](const PrecisePass& pass, DescribedPass& described) {
        {
            // Passes of one set in stretches described side by side share its model.
            const std::unique_lock<std::mutex> hold = models.Hold(pass.slot);
            described.facts = KeptFacts(request, models, pass);
        }
        if (!described.facts) return;
        if (const RunStation* station = slots.StationOf(pass.slot)) {
            described.facts->station = station->name;
        }
        described.body = body(*described.facts);
    };
    steps.put = [&](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>& passes) {
        return put(passes);
    };
    std::vector<SetNote> notes;
    const bool whole = RunStretchPipeline(searched, *context.model, context.observer,
                                          context.startUtc, context.endUtc, pool,
                                          BetweenGate(request), steps, &notes, request.stats);
    ReportNotes(request, chosen, slots.SetNotes(std::move(notes)));
    return whole;
}

}  // namespace tav
