#pragma once
// The timeline of a window: hours across, one row per satellite with a pass
// (in the order of their first AOS), each pass a bar from AOS to LOS shaded
// by its maximum elevation, its visible part framed in amber above and below
// the bar when visibility is known, and a legend of both.

#include <string>
#include <vector>

#include "plot/PlotClock.h"
#include "plot/SvgWriter.h"

namespace tav {

struct TimelineBar {
    int satellite = 0;            // passes of the same number share a row
    std::string name;             // UTF-8
    double aos = 0.0, los = 0.0;  // Unix seconds, within the window
    double maxElevation = 0.0;
    bool visible = false;                         // the pass has a visible part:
    double visibleStart = 0.0, visibleEnd = 0.0;  // its longest, Unix seconds
};

struct TimelineLayout {
    double left = 170.0;  // where the window starts; names to its left
    double top = 58.0;    // the first row
    double rowHeight = 18.0;
    double pixelsPerHour = 40.0;
};

// The shade band of a maximum elevation: 0 below 15 degrees, 1 below 30, ...,
// 4 from 60 up.
int ShadeBand(double maxElevation);
const char* ShadeColour(int band);

// The layout for a window of that many seconds: two days or less 40 units an
// hour, longer 20.
TimelineLayout LayoutFor(double windowSeconds);

inline constexpr const char* kVisibleColour = "#f5a400";

// bars in AOS order. With visibility known the visible parts are drawn and
// the legend says how, also when no pass has one.
SvgDocument Timeline(const std::vector<TimelineBar>& bars, double startUnix, double endUnix,
                     const PlotClock& clock, const std::string& title,
                     bool visibilityKnown = false);

}  // namespace tav
