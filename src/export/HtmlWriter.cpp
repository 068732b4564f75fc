/*
 * Builds a UTF-8 HTML page of satellite passes as string fragments that a caller joins in order.
 * No state is kept between calls, yet the fragments depend on each other: the head leaves the body
 * element open, and the table and plot openers leave elements open that their matching end
 * functions close. Plain text is escaped on its way in, while SVG drawings are inserted as markup.
 * The table's head and its rows both look at the context's visibility setting, so they need the
 * same context or the columns no longer line up.
 */
#include "export/HtmlWriter.h"

#include "core/Maidenhead.h"
#include "export/TableWriter.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"
#include "plot/SvgWriter.h"

namespace tav {

namespace {

// Wide parts scroll inside their own box, so the page itself never grows
// wider than a phone's screen; the plots shrink to the screen's width.
const char* const kStyle =
    "body{margin:0;padding:12px;font-family:sans-serif;color:#222;background:#fff;"
    "overflow-wrap:anywhere}\n"
    "h1{font-size:1.3em}h2{font-size:1.1em;margin-top:1.4em}\n"
    ".warn{background:#fff4d6;border:1px solid #d9a400;padding:6px}\n"
    ".scroll{overflow-x:auto;max-width:100%}\n"
    "table{border-collapse:collapse;font-size:.85em}\n"
    "th,td{border:1px solid #d0d4da;padding:2px 6px;white-space:nowrap;text-align:right}\n"
    "th:first-child,td:first-child{text-align:left}\n"
    ".plots{display:flex;flex-wrap:wrap;gap:12px}\n"
    ".plots figure{margin:0;flex:0 1 400px;max-width:100%}\n"
    ".plots svg{display:block;width:100%;height:auto}\n";

// The fixed index 10 is where the T stands after a ten-character date: YYYY-MM-DDTHH:MM:SSZ
// becomes YYYY-MM-DD HH:MM:SS.
std::string TimeText(const ExportContext& context, long long unixSeconds) {
    std::string text =
        context.scale.IsUtc() ? IsoUtc(unixSeconds) : context.scale.IsoLocal(unixSeconds);
    // A space reads better than the T, and the header names UTC; a zone's
    // offset stays, as it changes with daylight saving.
    if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
    // The empty test must come first, since back() on an empty string is undefined.
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text;
}

// Escaping comes last, so whatever VisibleText puts in is escaped too. The tag is written as it is
// and must be a plain element name.
std::string Cell(const std::string& tag, const std::string& text) {
    return "<" + tag + ">" + XmlText(VisibleText(text)) + "</" + tag + ">";
}

}  // namespace

std::string HtmlHead(const ExportContext& context, const HtmlPage& page) {
    const std::string locator = LocatorOf(context);
    const long long start = UnixSeconds(context.startUtc), end = UnixSeconds(context.endUtc);
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        XmlText("Passes over " + locator) + "</title>\n<style>\n" + kStyle +
        "</style>\n</head>\n<body>\n";
    out += "<h1>" + XmlText("Passes over " + locator) + "</h1>\n<p>";
    // The letters E and N are fixed, so only a number's sign can tell west or south. The file name
    // is converted to UTF-8 before anything else, because the page declares that charset.
    out += "Observer: " +
           XmlText(OneDecimal(PrintedQth(context).longitude) + " E / " +
                   OneDecimal(PrintedQth(context).latitude) + " N (" + locator + ")") +
           "<br>\nWindow: " +
           XmlText(TimeText(context, start) + " to " + TimeText(context, end) + " (" +
                   context.scale.Name() + ")") +
           "<br>\nElement file: " + XmlText(VisibleText(TextToUtf8(context.elementFile))) + " (" +
           std::to_string(context.setsRead) + " sets read, " +
           std::to_string(context.setsPredictable) + " predictable)</p>\n";
    // The test drops the whole paragraph, as an empty one would still show its border and padding.
    if (!page.ageWarning.empty()) {
        out += "<p class=\"warn\">" + XmlText(TextToUtf8(page.ageWarning)) + "</p>\n";
    }
    // The drawing goes in unescaped, so it must be well-formed markup.
    if (!page.mapSvg.empty()) {
        out += "<h2>Map</h2>\n<div class=\"scroll\">\n" + page.mapSvg + "</div>\n";
    }
    out += "<h2>Timeline</h2>\n<div class=\"scroll\">\n" + page.timelineSvg + "</div>\n";
    return out + "<h2>Passes</h2>\n";
}

std::string HtmlNoPass() { return "<p>No pass in the window.</p>\n"; }

// Twelve columns, in the order HtmlRow writes its cells; a column added or moved here must change
// there too. The degree sign is spelled as its two UTF-8 bytes, and a hex escape swallows any hex
// digits after it, so text following it needs a new literal.
std::string HtmlTableHead(const ExportContext& context) {
    std::string out = "<div class=\"scroll\"><table>\n<tr>";
    for (const char* head :
         {"Satellite", "Catalog", "AOS", "TCA", "LOS", "Duration min:s", "Max el. \xc2\xb0",
          "AOS az. \xc2\xb0", "TCA az. \xc2\xb0", "LOS az. \xc2\xb0", "Element age d", "Flags"}) {
        out += Cell("th", head);
    }
    if (context.visibility) {
        for (const char* head :
             {"Visible from", "Visible to", "Visible max el. \xc2\xb0", "Sun el. \xc2\xb0"}) {
            out += Cell("th", head);
        }
    }
    return out + "</tr>\n";
}

std::string HtmlRow(const ExportContext& context, const PassFacts& pass) {
    std::string flags;
    // The separator is added only once something is there, so no flags give an empty cell and two
    // are parted by one blank.
    for (const std::string& flag : FlagNames(pass)) flags += (flags.empty() ? "" : " ") + flag;
    std::string out =
        "<tr>" + Cell("td", pass.name) + Cell("td", pass.catalog) +
        Cell("td", TimeText(context, pass.aos)) + Cell("td", TimeText(context, pass.tca)) +
        Cell("td", TimeText(context, pass.los)) +
        // The seconds stay in an attribute, for a script that sorts the table.
        "<td data-seconds=\"" + std::to_string(pass.durationSeconds) + "\">" +
        MinutesSeconds(pass.durationSeconds) + "</td>" + Cell("td", OneDecimal(pass.maxElevation)) +
        Cell("td", OneDecimal(PrintedAzimuth(pass.aosAzimuth, 1))) +
        Cell("td", OneDecimal(PrintedAzimuth(pass.tcaAzimuth, 1))) +
        Cell("td", OneDecimal(PrintedAzimuth(pass.losAzimuth, 1))) +
        Cell("td", OneDecimal(pass.elementAgeDays)) + Cell("td", flags);
    // Four cells either way, matching the four extra headings: three for the visible part, filled
    // or empty, then the Sun.
    if (context.visibility) {
        // Empty cells for a pass with no visible part; the Sun at TCA says why.
        out += pass.visible ? Cell("td", TimeText(context, pass.visibleStart)) +
                                  Cell("td", TimeText(context, pass.visibleEnd)) +
                                  Cell("td", OneDecimal(pass.visibleMaxElevation))
                            : "<td></td><td></td><td></td>";
        out += Cell("td", OneDecimal(pass.sunElevation));
    }
    return out + "</tr>\n";
}

// Names the time scale under the table because UTC cells have lost their Z.
std::string HtmlTableEnd(const ExportContext& context) {
    return "</table></div>\n<p>Times in " + XmlText(context.scale.Name()) + ".</p>\n";
}

std::string HtmlPlotsHead() { return "<h2>Sky plots</h2>\n<div class=\"plots\">\n"; }

// The SVG is embedded as markup, so escaping it here would show its source instead of the drawing.
std::string HtmlPlot(const std::string& svg) { return "<figure>\n" + svg + "</figure>\n"; }

// The div from HtmlPlotsHead is closed even when nothing was left out. The limit is only printed,
// so the caller does the counting: 1 left out with a limit of 100 gives "1 pass after the first
// 100", and 5 give "5 passes".
std::string HtmlPlotsEnd(long long leftOut, int limit) {
    std::string out = "</div>\n";
    if (leftOut > 0) {
        out += "<p>" + std::to_string(leftOut) + (leftOut == 1 ? " pass" : " passes") +
               " after the first " + std::to_string(limit) +
               " without a sky plot (--plots 0 draws every pass).</p>\n";
    }
    return out;
}

std::string HtmlEnd() { return "</body>\n</html>\n"; }

}  // namespace tav
