#pragma once
// tav-list --format svg: the timeline of the window's passes, or with
// --track the sky plot of each tracked pass, drawn by src/plot from the same
// passes and tracks the other formats write.

#include <string>
#include <vector>

#include "export/ExportContext.h"
#include "export/PassReport.h"
#include "export/SetModels.h"
#include "export/TrackWriter.h"
#include "model/PassTypes.h"
#include "plot/PlotClock.h"
#include "plot/SkyPlot.h"
#include "plot/SvgWriter.h"
#include "plot/Timeline.h"

namespace tav {

// The listing's time scale as the pictures label it.
PlotClock ClockOf(const TimeScale& scale);

// A tracked pass as its plot takes it; name is UTF-8. With the sky at each point (one per
// point), the points where the satellite can be seen are drawn heavier.
SkyPass SkyPassOf(const ExportContext& context, const std::string& name, const std::string& catalog,
                  const PrecisePass& pass, const std::vector<TrackPoint>& points,
                  const std::vector<SkyAt>& sky = {});

// The satellite's light and the Sun at each point, when the run works them out; else none.
std::vector<SkyAt> SkyAlong(const ExportContext& context, const PassGeometryAt& at,
                            const std::vector<TrackPoint>& points);

// One pass's sky plot on the page, sampled finely enough for a smooth line.
std::string PagePlot(const ExportContext& context, SetModels& models, const PrecisePass& pass,
                     const PassFacts& facts);

// A pass's bar on the timeline; the rows follow the passes' slots.
TimelineBar BarOf(const PrecisePass& pass, const PassFacts& facts);
SvgDocument TimelineOf(const ExportContext& context, const std::vector<TimelineBar>& bars);

SvgDocument SkyPlotsOf(const ExportContext& context, const std::vector<TrackedPass>& tracks);

}  // namespace tav
