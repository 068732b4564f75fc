#include "export/PageOutput.h"

namespace tav {

std::string PageStream::PlotOf(const PrecisePass& pass, const PassFacts& facts) const {
    return HtmlPlot(PagePlot(*request_.context, *request_.models, pass, facts));
}

void PageStream::Describe(const PrecisePass& pass, const PassFacts& facts, std::string& row,
                          std::string& plot) const {
    row = HtmlRow(*request_.context, facts);
    if (request_.plots == 0) plot = PlotOf(pass, facts);
}

bool PageStream::Put(const PrecisePass& pass, const PassFacts& facts, const std::string& row,
                     const std::string& plot) {
    bars_.push_back(BarOf(pass, facts));
    kept_ = rows_.Append(row) && kept_;
    if (request_.plots == 0) {
        kept_ = plots_.Append(plot) && kept_;
    } else if (toPlot_.size() < static_cast<std::size_t>(request_.plots)) {
        toPlot_.push_back({pass, facts});
    } else {
        ++unplotted_;
    }
    return kept_;
}

// The first passes' plots, drawn on the pool (one job for each set's passes, which share its
// model) and kept in the passes' order.
bool PageStream::DrawPlots() {
    std::vector<const PrecisePass*> passes;
    for (const Plotted& p : toPlot_) passes.push_back(&p.pass);
    std::vector<std::string> texts(toPlot_.size());
    const std::vector<std::vector<std::size_t>> bySet = PassesBySet(passes);
    const auto draw = [&](std::size_t group) {
        for (const std::size_t i : bySet[group])
            texts[i] = PlotOf(toPlot_[i].pass, toPlot_[i].facts);
    };
    if (request_.pool) {
        request_.pool->ForEach(bySet.size(), draw);
    } else {
        for (std::size_t g = 0; g < bySet.size(); ++g) draw(g);
    }
    toPlot_ = {};
    for (const std::string& text : texts) kept_ = plots_.Append(text) && kept_;
    return kept_;
}

bool PageStream::Write(const std::function<bool(std::string_view)>& sink) {
    if (!kept_ || !DrawPlots()) return false;
    const ExportContext& context = *request_.context;
    HtmlPage page;
    page.ageWarning = request_.ageWarning;
    page.mapSvg = request_.mapSvg;
    page.timelineSvg = TimelineOf(context, bars_).Element();
    bars_ = {};
    if (!sink(HtmlHead(context, page))) return false;
    if (rows_.Empty()) {
        if (!sink(HtmlNoPass())) return false;
    } else if (!sink(HtmlTableHead(context)) || !rows_.Drain(sink) ||
               !sink(HtmlTableEnd(context))) {
        return false;
    }
    if (!plots_.Empty() && (!sink(HtmlPlotsHead()) || !plots_.Drain(sink) ||
                            !sink(HtmlPlotsEnd(unplotted_, request_.plots)))) {
        return false;
    }
    return sink(HtmlEnd());
}

}  // namespace tav
