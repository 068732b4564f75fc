/*
 * Writes a run's kept passes to the sink in one of two ways, chosen by the format. A whole-window
 * format gathers every kept pass in a picture and writes it at the end; the others append each
 * pass to a buffer that is handed on in pieces. Both give PipeKept a describing step, which stores
 * its results in the pass's DescribedPass, and a putting step, which takes the described passes in
 * order and can stop the run by returning false.
 */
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

// The timeline, the map or the page: drawn from every kept pass.
bool WholeWindowOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                       WorkPool& pool, const OutputSink& sink) {
    const RunSlots slots(chosen, request.context);
    // The picture points at these models, the request's context and the pool, so all of them have
    // to live until stream.Write has returned.
    SetModels models = slots.Models();
    WindowPicture picture;
    picture.format = request.format;
    picture.context = &request.context;
    picture.models = &models;
    picture.map = request.map;
    picture.plots = request.plots;
    picture.pool = &pool;
    picture.ageWarning =
        ElementAgeWarning(chosen, request.filter, request.context.startUtc, request.maxAgeDays)
            .value_or("");
    WindowPictureStream stream(picture);
    const bool whole = PipeKept(
        chosen, slots, request, models, pool,
        [&](const PrecisePass& pass, DescribedPass& described) {
            stream.Describe(pass, *described.facts, described.stretch, described.place,
                            described.body, described.plot);
        },
        [&](const std::vector<const PrecisePass*>& passes, std::vector<DescribedPass>& described) {
            for (std::size_t i = 0; i < passes.size(); ++i) {
                // The two vectors run in parallel: described[i] belongs to passes[i]. A pass the
                // filters left out still has its place there, but without facts, and is skipped.
                const DescribedPass& made = described[i];
                if (made.facts &&
                    !stream.Put(*passes[i], *made.facts, made.stretch, made.body, made.plot)) {
                    return false;
                }
            }
            return true;
        },
        [&](const PrecisePass& pass, std::size_t stretch, std::size_t place) {
            return stream.PlotWeight(pass, stretch, place);
        });
    // The sink is first used here, so when PipeKept returns false no part of a picture has been
    // written.
    return whole && stream.Write(sink);
}

}  // namespace

bool StreamPrecisePassOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    if (PassFlowOf(request.format) == PassFlow::WholeWindow) {
        return WholeWindowOutput(chosen, request, pool, sink);
    }
    const std::unique_ptr<PassWriter> writer =
        MakePassWriter(request.format, request.context, request.stampUnixSeconds);
    // The beginning goes into the buffer before any pass is put, and the sink sees it with the
    // first piece flushed.
    OutputSpill out(sink);
    writer->Begin(out.Text());
    const RunSlots slots(chosen, request.context);
    SetModels models = slots.Models();
    // The next stretches are searched while one is described and written.
    PipeKept(
        chosen, slots, request, models, pool,
        [&](const PrecisePass&, DescribedPass& described) {
            // The body is made here, apart from the shared text: only the putting step below
            // appends to out, which keeps the passes' order independent of the order they are
            // described in.
            described.body = writer->Body(*described.facts);
        },
        [&](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>& passes) {
            for (const DescribedPass& described : passes) {
                if (!described.facts) continue;
                writer->Put(out.Text(), *described.facts, described.body);
                // Flush is cheap to call after every pass: with 60000 bytes gathered it does
                // nothing and returns true, with 70000 it is past the 65536 limit and calls the
                // sink. A refusal returns false and ends the putting.
                if (!out.Flush()) return false;
            }
            return true;
        });
    models.Release(pool);
    writer->End(out.Text());
    // OutputSpill remembers a refusal: if the sink refused bytes during PipeKept, this returns
    // false without calling it again, and the end text just added goes nowhere. Otherwise it hands
    // on whatever is left, however short.
    return out.Flush(true);
}

bool StreamPrecisePassOutput(const SatelliteTable& table, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    return StreamPrecisePassOutput(ChosenSets(table, request.filter), request, pool, sink);
}

std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request) {
    std::string whole;
    WorkPool pool(1);
    // The output arrives in pieces, so the sink appends. It never refuses, which is why the result
    // is not looked at.
    StreamPrecisePassOutput(table, request, pool, [&whole](std::string_view bytes) {
        whole += bytes;
        return true;
    });
    return whole;
}

}  // namespace tav
