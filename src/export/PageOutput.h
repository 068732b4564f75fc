#pragma once
// tav-list --format html written as the passes come: the table's rows and the first passes' sky
// plots are kept on disk until the timeline of every pass, which stands above them, is drawn.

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

    // On any thread, with the pass's set held: a kept pass's row, and its sky plot when every
    // pass gets one (else which passes do is known only in order, and Write draws them).
    void Describe(const PrecisePass& pass, const PassFacts& facts, std::string& row,
                  std::string& plot) const;
    // The kept passes in AOS order, with what Describe made. False once the rows could not be
    // kept.
    bool Put(const PrecisePass& pass, const PassFacts& facts, const std::string& row,
             const std::string& plot);
    // The whole page; false when the sink refused bytes or the rows could not be kept.
    bool Write(const std::function<bool(std::string_view)>& sink);

private:
    struct Plotted {
        PrecisePass pass;
        PassFacts facts;
    };
    std::string PlotOf(const PrecisePass& pass, const PassFacts& facts) const;
    bool DrawPlots();

    const PageRequest& request_;
    std::vector<TimelineBar> bars_;
    Spool rows_, plots_;
    std::vector<Plotted> toPlot_;  // the first passes, at most request_.plots
    long long unplotted_ = 0;
    bool kept_ = true;
};

}  // namespace tav
