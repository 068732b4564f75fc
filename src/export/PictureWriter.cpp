#include "export/PictureWriter.h"

#include <algorithm>

#include "core/Maidenhead.h"
#include "events/MaskedWindows.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"
#include "plot/Timeline.h"

namespace tav {

namespace {

double UnixTime(double utcDayNumber) { return static_cast<double>(UnixSeconds(utcDayNumber)); }

}  // namespace

PlotClock ClockOf(const TimeScale& scale) {
    PlotClock clock;
    clock.toWall = [scale](long long seconds) { return scale.ToWallClock(seconds); };
    clock.name = scale.Name();
    return clock;
}

SkyPass SkyPassOf(const ExportContext& context, const std::string& name, const std::string& catalog,
                  const PrecisePass& pass, const std::vector<TrackPoint>& points,
                  const std::vector<SkyAt>& sky) {
    SkyPass plot;
    plot.satellite = name;
    plot.catalog = catalog;
    plot.observer = LocatorOf(context);
    plot.aos = UnixTime(pass.aos);
    plot.tca = UnixTime(pass.tca);
    plot.los = UnixTime(pass.los);
    plot.maxElevation = pass.maxElevation;
    if (MaskCuts(context.horizon)) {
        for (int azimuth = 0; azimuth < 360; ++azimuth) {
            plot.horizon.push_back(std::max(0.0, context.horizon.ElevationAt(azimuth)));
        }
    }
    const VisibilityOptions& seen = context.visibilityOptions;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& point = points[i];
        // Lit up to the middle of the penumbra, as the visible part counts it.
        const bool heavy = i < sky.size() && sky[i].light != Illumination::Umbra &&
                           sky[i].sunElevationDeg < seen.twilightDeg &&
                           point.elevation >= seen.minElevationDeg;
        plot.points.push_back({UnixTime(point.time), point.azimuth, point.elevation, heavy});
    }
    return plot;
}

SvgDocument TimelineOf(const ExportContext& context, const std::vector<PrecisePass>& passes,
                       const std::vector<PassFacts>& facts) {
    std::vector<TimelineBar> bars;
    for (std::size_t i = 0; i < passes.size() && i < facts.size(); ++i) {
        bars.push_back(
            {passes[i].slot, VisibleText(facts[i].name), static_cast<double>(facts[i].aos),
             static_cast<double>(facts[i].los), facts[i].maxElevation, facts[i].visible,
             static_cast<double>(facts[i].visibleStart), static_cast<double>(facts[i].visibleEnd)});
    }
    const PlotClock clock = ClockOf(context.scale);
    const double start = UnixTime(context.startUtc), end = UnixTime(context.endUtc);
    const std::string title = "Passes over " + LocatorOf(context) + "  " + DateText(clock, start) +
                              " " + ClockText(clock, start, false) + " to " + DateText(clock, end) +
                              " " + ClockText(clock, end, false) + " " + clock.name + "  " +
                              VisibleText(TextToUtf8(context.elementFile));
    return Timeline(bars, start, end, clock, title, context.visibility);
}

SvgDocument SkyPlotsOf(const ExportContext& context, const std::vector<TrackedPass>& tracks) {
    std::vector<SkyPass> passes;
    for (const TrackedPass& track : tracks) {
        passes.push_back(SkyPassOf(context, VisibleText(TextToUtf8(track.name)), track.catalog,
                                   track.pass, track.points, track.sky));
    }
    return SkyPlots(passes, ClockOf(context.scale));
}

}  // namespace tav
