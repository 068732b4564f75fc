#include "export/PageOutput.h"

#include <algorithm>

#include "export/PictureWriter.h"
#include "export/Spool.h"

namespace tav {

namespace {

// Passes whose rows and plots one task of the pool makes.
constexpr std::size_t kPagePiece = 64;

}  // namespace

bool StreamPage(const PageRequest& request, WorkPool& pool, const KeptSearch& search,
                const std::function<bool(std::string_view)>& sink) {
    const ExportContext& context = *request.context;
    std::vector<TimelineBar> bars;
    Spool rows, plots;
    long long plotted = 0, unplotted = 0;
    bool kept = true;
    std::vector<std::string> rowTexts, plotTexts;
    search([&](const std::vector<const PrecisePass*>& passes,
               const std::vector<std::optional<PassFacts>>& facts) {
        rowTexts.assign(passes.size(), std::string());
        plotTexts.assign(passes.size(), std::string());
        // The kept passes of this stretch that still get a plot.
        std::vector<bool> drawn(passes.size(), false);
        for (std::size_t i = 0; i < passes.size(); ++i) {
            if (!facts[i]) continue;
            if (request.plots == 0 || plotted < request.plots) {
                drawn[i] = true;
                ++plotted;
            } else {
                ++unplotted;
            }
        }
        const std::size_t pieces = (passes.size() + kPagePiece - 1) / kPagePiece;
        pool.ForEach(pieces, [&](std::size_t piece) {
            const std::size_t end = std::min(passes.size(), (piece + 1) * kPagePiece);
            for (std::size_t i = piece * kPagePiece; i < end; ++i) {
                if (facts[i]) rowTexts[i] = HtmlRow(context, *facts[i]);
            }
        });
        // The plots draw on their sets' models: one job for each set's passes.
        const std::vector<std::vector<std::size_t>> bySet = PassesBySet(passes);
        pool.ForEach(bySet.size(), [&](std::size_t group) {
            for (const std::size_t i : bySet[group]) {
                if (!drawn[i]) continue;
                plotTexts[i] = HtmlPlot(PagePlot(context, *request.models, *passes[i], *facts[i]));
            }
        });
        for (std::size_t i = 0; i < passes.size(); ++i) {
            if (!facts[i]) continue;
            bars.push_back(BarOf(*passes[i], *facts[i]));
            kept = rows.Append(rowTexts[i]) && plots.Append(plotTexts[i]) && kept;
        }
        return kept;
    });
    if (!kept) return false;
    HtmlPage page;
    page.ageWarning = request.ageWarning;
    page.mapSvg = request.mapSvg;
    page.timelineSvg = TimelineOf(context, bars).Element();
    bars = {};
    if (!sink(HtmlHead(context, page))) return false;
    if (rows.Empty()) {
        if (!sink(HtmlNoPass())) return false;
    } else if (!sink(HtmlTableHead(context)) || !rows.Drain(sink) || !sink(HtmlTableEnd(context))) {
        return false;
    }
    if (!plots.Empty() && (!sink(HtmlPlotsHead()) || !plots.Drain(sink) ||
                           !sink(HtmlPlotsEnd(unplotted, request.plots)))) {
        return false;
    }
    return sink(HtmlEnd());
}

}  // namespace tav
