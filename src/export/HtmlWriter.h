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

// What comes above the table.
struct HtmlPage {
    std::string ageWarning;   // empty: none
    std::string mapSvg;       // an svg element, or empty: no map
    std::string timelineSvg;  // an svg element
};

// The page in the order it is written, so that the table's rows and the plots can go out as the
// passes come: the head up to the passes' heading; then the note of no pass, or the table's head,
// a row per pass and its end; then, when some pass has one, the plots' head, a figure per plot and
// their end, which says how many passes after the first limit were left without one; the end.
std::string HtmlHead(const ExportContext& context, const HtmlPage& page);
std::string HtmlNoPass();
std::string HtmlTableHead(const ExportContext& context);
std::string HtmlRow(const ExportContext& context, const PassFacts& pass);
std::string HtmlTableEnd(const ExportContext& context);
std::string HtmlPlotsHead();
std::string HtmlPlot(const std::string& svg);
std::string HtmlPlotsEnd(long long leftOut, int limit);
std::string HtmlEnd();

}  // namespace tav
