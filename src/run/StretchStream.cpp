#include "run/StretchStream.h"

#include <algorithm>
#include <optional>

#include "events/MaskedWindows.h"
#include "run/KeptPass.h"
#include "run/MaskedStream.h"
#include "run/RunNotes.h"
#include "run/SetChoice.h"

namespace tav {

namespace {

// Passes described by one task of the pool.
constexpr std::size_t kFactsPiece = 256;

}  // namespace

void StreamKept(const std::vector<SearchSet>& sets, const ExportRequest& request, WorkPool& pool,
                const KeptStretch& take) {
    const ExportContext& context = request.context;
    const Observer observer = ObserverOf(context);
    const std::vector<SearchSet> chosen = ReachingSets(sets, request, observer);
    const std::vector<const ElementSet*> setOfSlot = SetsBySlot(chosen);
    std::vector<std::optional<PassFacts>> facts;
    std::vector<SetNote> notes;
    bool going = true;
    const auto put = [&](const std::vector<const PrecisePass*>& stretch) {
        facts.assign(stretch.size(), std::nullopt);
        const std::size_t pieces = (stretch.size() + kFactsPiece - 1) / kFactsPiece;
        pool.ForEach(pieces, [&](std::size_t piece) {
            const std::size_t end = std::min(stretch.size(), (piece + 1) * kFactsPiece);
            for (std::size_t i = piece * kFactsPiece; i < end; ++i) {
                const PrecisePass& pass = *stretch[i];
                facts[i] =
                    KeptFacts(request, *setOfSlot[static_cast<std::size_t>(pass.slot)], pass);
            }
        });
        going = take(stretch, facts);
        return going;
    };
    // With a horizon mask each pass gives its windows above the mask, each a pass of its own;
    // the windows of passes that rose close together come out in AOS order.
    MaskedStream masked(context, setOfSlot);
    const bool cut = MaskCuts(context.horizon);
    StreamPrecisePassStretches(
        chosen, *context.model, observer, context.startUtc, context.endUtc, pool,
        [&](const std::vector<const PrecisePass*>& stretch) {
            return put(cut ? masked.Take(stretch, pool) : stretch);
        },
        0.0, BetweenGate(request), &notes, request.stats);
    if (cut && going) put(masked.Rest());
    ReportNotes(request, chosen, notes);
}

}  // namespace tav
