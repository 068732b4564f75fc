#pragma once
// tav-list --format svg: the timeline of the window's passes, or with
// --track the sky plot of each tracked pass, drawn by src/plot from the same
// passes and tracks the other formats write.

#include <string>
#include <vector>

#include "events/PreciseEvents.h"
#include "export/ExportContext.h"
#include "export/PassReport.h"
#include "export/TrackWriter.h"
#include "plot/PlotClock.h"
#include "plot/SkyPlot.h"
#include "plot/SvgWriter.h"

namespace tav {

// The listing's time scale as the pictures label it.
PlotClock ClockOf(const TimeScale& scale);

// A tracked pass as its plot takes it; name is UTF-8.
SkyPass SkyPassOf(const ExportContext& context, const std::string& name, const std::string& catalog,
                  const PrecisePass& pass, const std::vector<TrackPoint>& points);

// facts[i] describes passes[i]; the rows follow the passes' slots.
SvgDocument TimelineOf(const ExportContext& context, const std::vector<PrecisePass>& passes,
                       const std::vector<PassFacts>& facts);

SvgDocument SkyPlotsOf(const ExportContext& context, const std::vector<TrackedPass>& tracks);

}  // namespace tav
