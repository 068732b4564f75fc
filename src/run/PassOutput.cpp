#include "run/PassOutput.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "export/ElementAge.h"
#include "export/PassWriter.h"
#include "export/WindowPicture.h"
#include "run/OutputSpill.h"
#include "run/RunSlots.h"
#include "run/SetChoice.h"
#include "run/StretchStream.h"

namespace tav {

namespace {

// Passes formatted by one task of the pool.
constexpr std::size_t kFormatPiece = 256;

// The timeline, the map or the page: drawn from every kept pass.
bool WholeWindowOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                       WorkPool& pool, const OutputSink& sink) {
    const RunSlots slots(chosen, request.context);
    SetModels models = slots.Models();
    WindowPicture picture;
    picture.format = request.format;
    picture.context = &request.context;
    picture.models = &models;
    picture.map = request.map;
    picture.plots = request.plots;
    picture.ageWarning =
        ElementAgeWarning(chosen, request.filter, request.context.startUtc, request.maxAgeDays)
            .value_or("");
    return WriteWindowPicture(
        picture, pool,
        [&](const KeptStretch& take) { StreamKept(chosen, slots, request, models, pool, take); },
        sink);
}

}  // namespace

bool StreamPrecisePassOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    if (PassFlowOf(request.format) == PassFlow::WholeWindow) {
        return WholeWindowOutput(chosen, request, pool, sink);
    }
    const std::unique_ptr<PassWriter> writer =
        MakePassWriter(request.format, request.context, request.stampUnixSeconds);
    OutputSpill out(sink);
    writer->Begin(out.Text());
    const RunSlots slots(chosen, request.context);
    SetModels models = slots.Models();
    if (!slots.AnyMask()) {
        // The next stretches are searched while one is described and written.
        PipeKept(
            chosen, slots, request, models, pool,
            [&](const PassFacts& facts) { return writer->Body(facts); },
            [&](const std::vector<DescribedPass>& passes) {
                for (const DescribedPass& described : passes) {
                    if (!described.facts) continue;
                    writer->Put(out.Text(), *described.facts, described.body);
                    if (!out.Flush()) return false;
                }
                return true;
            });
        models.Release(pool);
        writer->End(out.Text());
        return out.Flush(true);
    }
    // Each stretch's passes are formatted on the pool, then joined in order.
    std::vector<std::string> bodies;
    StreamKept(chosen, slots, request, models, pool,
               [&](const std::vector<const PrecisePass*>& stretch,
                   const std::vector<std::optional<PassFacts>>& facts) {
                   bodies.assign(stretch.size(), std::string());
                   const std::size_t pieces = (stretch.size() + kFormatPiece - 1) / kFormatPiece;
                   pool.ForEach(pieces, [&](std::size_t piece) {
                       const std::size_t end = std::min(stretch.size(), (piece + 1) * kFormatPiece);
                       for (std::size_t i = piece * kFormatPiece; i < end; ++i) {
                           if (facts[i]) bodies[i] = writer->Body(*facts[i]);
                       }
                   });
                   for (std::size_t i = 0; i < stretch.size(); ++i) {
                       if (!facts[i]) continue;
                       writer->Put(out.Text(), *facts[i], bodies[i]);
                       if (!out.Flush()) return false;
                   }
                   return true;
               });
    writer->End(out.Text());
    return out.Flush(true);
}

bool StreamPrecisePassOutput(const SatelliteTable& table, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    return StreamPrecisePassOutput(ChosenSets(table, request.filter), request, pool, sink);
}

std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request) {
    std::string whole;
    WorkPool pool(1);
    StreamPrecisePassOutput(table, request, pool, [&whole](std::string_view bytes) {
        whole += bytes;
        return true;
    });
    return whole;
}

}  // namespace tav
