#pragma once
// tav-list --format html: one self-contained page (no outside fonts, scripts
// or images, so it works offline and can be mailed) with the observer, the
// window, the element file, the timeline, a table of the passes and each
// pass's sky plot inline.

#include <string>
#include <vector>

#include "export/ExportContext.h"
#include "export/PassReport.h"

namespace tav {

struct HtmlPage {
    std::string ageWarning;             // empty: none
    std::string mapSvg;                 // an svg element, or empty: no map
    std::string timelineSvg;            // an svg element
    std::vector<std::string> plotSvgs;  // one svg element per pass, in the passes' order
};

std::string WriteHtml(const ExportContext& context, const std::vector<PassFacts>& passes,
                      const HtmlPage& page);

}  // namespace tav
