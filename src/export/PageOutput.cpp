#include "export/PageOutput.h"

#include <algorithm>
#include <mutex>

namespace tav {

std::string PageStream::PlotOf(const PrecisePass& pass, const PassFacts& facts) const {
    return HtmlPlot(PagePlot(*request_.context, *request_.models, pass, facts));
}

// Once the stretches before this one are put, at most plotted_ + place kept passes come before
// the pass (fewer if some of its stretch are left out); a later stretch's passes could all be
// past the last plot, and are drawn only once they are known to get one.
bool PageStream::DrawnAhead(std::size_t stretch, std::size_t place) const {
    const long long limit = request_.plots;
    if (limit == 0) return true;
    const bool next =
        static_cast<long long>(stretch) <= putStretch_.load(std::memory_order_relaxed) + 1;
    const long long left = limit - plotted_.load(std::memory_order_relaxed);
    return next && left > 0 && place < static_cast<std::size_t>(left);
}

double PageStream::PlotWeight(const PrecisePass& pass, std::size_t stretch,
                              std::size_t place) const {
    if (!DrawnAhead(stretch, place)) return 0.0;
    // A plot's points, as PagePlot takes them, each weighed against the path's segments; some
    // two of them cost what describing a quarter hour's pass does.
    constexpr double kPointsPerPass = 0.5;
    const double points = std::clamp((pass.los - pass.aos) * 86400.0 / 10.0, 60.0, 2000.0);
    return points / kPointsPerPass;
}

void PageStream::Describe(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
                          std::size_t place, std::string& row, std::string& plot) const {
    row = HtmlRow(*request_.context, facts);
    if (DrawnAhead(stretch, place)) plot = PlotOf(pass, facts);
}

bool PageStream::Put(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
                     const std::string& row, const std::string& plot) {
    if (static_cast<long long>(stretch) > putStretch_.load(std::memory_order_relaxed)) {
        putStretch_.store(static_cast<long long>(stretch), std::memory_order_relaxed);
    }
    bars_.push_back(BarOf(pass, facts));
    kept_ = rows_.Append(row) && kept_;
    if (request_.plots != 0 && plotted_.load(std::memory_order_relaxed) >= request_.plots) {
        ++unplotted_;
        return kept_;
    }
    plotted_.fetch_add(1, std::memory_order_relaxed);
    if (pending_.empty() && !plot.empty()) {
        kept_ = plots_.Append(plot) && kept_;
    } else if (request_.plots == 0) {
        // Every pass is drawn ahead; one that was not is drawn here, its set being free.
        const std::unique_lock<std::mutex> hold = request_.models->Hold(pass.slot);
        kept_ = plots_.Append(PlotOf(pass, facts)) && kept_;
    } else {
        pending_.push_back({pass, facts, plot});
    }
    return kept_;
}

// The plots not drawn ahead, drawn on the pool (one job for each set's passes, which share its
// model), and with those that were kept in the passes' order.
bool PageStream::DrawPlots() {
    std::vector<const PrecisePass*> passes;
    for (const Plotted& p : pending_) passes.push_back(&p.pass);
    const std::vector<std::vector<std::size_t>> bySet = PassesBySet(passes);
    const auto draw = [&](std::size_t group) {
        for (const std::size_t i : bySet[group]) {
            Plotted& p = pending_[i];
            if (p.text.empty()) p.text = PlotOf(p.pass, p.facts);
        }
    };
    if (request_.pool) {
        request_.pool->ForEach(bySet.size(), draw);
    } else {
        for (std::size_t g = 0; g < bySet.size(); ++g) draw(g);
    }
    for (const Plotted& p : pending_) kept_ = plots_.Append(p.text) && kept_;
    pending_ = {};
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
