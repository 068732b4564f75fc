#pragma once
// tav-list --format html written as the passes come: the table's rows and the first passes' sky
// plots are kept on disk until the timeline of every pass, which stands above them, is drawn.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/WorkPool.h"
#include "export/ExportContext.h"
#include "export/HtmlWriter.h"
#include "export/PassReport.h"
#include "export/PictureWriter.h"
#include "export/SetModels.h"
#include "export/Spool.h"
#include "model/PassTypes.h"

namespace tav {

struct PageRequest {
    const ExportContext* context = nullptr;
    SetModels* models = nullptr;  // the set and model of each slot
    std::string ageWarning;       // empty: none
    std::string mapSvg;           // empty: no map
    int plots = 100;              // sky plots at most; 0: all
    WorkPool* pool = nullptr;     // draws the first passes' plots once they are known
};

class PageStream {
public:
    explicit PageStream(const PageRequest& request) : request_(request) {}

    // On any thread, with the pass's set held: a kept pass's row, and its sky plot where the
    // pass is sure to get one. The page's first passes get plots, and which those are only the
    // order of Put says: a pass of the stretch put next (stretches from 0 in window order) at a
    // place in it (from 0) that the plots left still reach is drawn ahead; Write draws the rest.
    void Describe(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
                  std::size_t place, std::string& row, std::string& plot) const;
    // What drawing the plot Describe draws ahead costs, in passes of a quarter hour described
    // (its points are what it costs); 0 for a pass Describe would draw none for.
    double PlotWeight(const PrecisePass& pass, std::size_t stretch, std::size_t place) const;
    // The kept passes in AOS order, each with its stretch and what Describe made. False once the
    // rows could not be kept.
    bool Put(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
             const std::string& row, const std::string& plot);
    // The whole page; false when the sink refused bytes or the rows could not be kept.
    bool Write(const std::function<bool(std::string_view)>& sink);

private:
    struct Plotted {
        PrecisePass pass;
        PassFacts facts;
        std::string text;  // empty: yet to be drawn
    };
    std::string PlotOf(const PrecisePass& pass, const PassFacts& facts) const;
    bool DrawnAhead(std::size_t stretch, std::size_t place) const;
    bool DrawPlots();

    const PageRequest& request_;
    std::vector<TimelineBar> bars_;
    Spool rows_, plots_;
    std::atomic<long long> plotted_{0};      // passes given a plot so far
    std::atomic<long long> putStretch_{-1};  // the stretch of the latest pass put
    // The plots from the first one not drawn ahead on, at most request_.plots, kept in order.
    std::vector<Plotted> pending_;
    long long unplotted_ = 0;
    bool kept_ = true;
};

}  // namespace tav
