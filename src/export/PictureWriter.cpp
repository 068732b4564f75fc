/*
 * Turns passes and their tracks into the input of the plot code and returns the finished drawings.
 * SkyPassOf builds the plot of one pass, and both the page's single plot and the document of
 * tracked passes go through it. The timeline takes a different path: BarOf makes a bar for each
 * pass, and TimelineOf draws them all between the context's start and end. Both kinds label their
 * times through ClockOf.
 */
#include "export/PictureWriter.h"

#include <algorithm>
#include <cmath>

#include "core/Maidenhead.h"
#include "events/MaskedWindows.h"
#include "events/PassSky.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"
#include "plot/Timeline.h"

namespace tav {

namespace {

// Rounded to whole seconds as PassFacts has them, then widened to the double that the plots take.
double UnixTime(double utcDayNumber) { return static_cast<double>(UnixSeconds(utcDayNumber)); }

}  // namespace

PlotClock ClockOf(const TimeScale& scale) {
    PlotClock clock;
    // The scale is captured by value, so the clock may outlive the one passed in.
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
    // Without a mask that cuts anything the horizon stays empty; otherwise it gets 360 heights,
    // indexed by azimuth in whole degrees, with those below zero raised to 0.
    if (MaskCuts(context.horizon)) {
        for (int azimuth = 0; azimuth < 360; ++azimuth) {
            plot.horizon.push_back(std::max(0.0, context.horizon.ElevationAt(azimuth)));
        }
    }
    const VisibilityOptions& seen = context.visibilityOptions;
    // The sky may be empty or shorter than the track; a point without an entry is drawn light. A
    // heavy point needs all three: a lit satellite, a Sun below the twilight limit and enough
    // elevation.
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

std::vector<SkyAt> SkyAlong(const ExportContext& context, const PassGeometryAt& at,
                            const std::vector<TrackPoint>& points) {
    std::vector<SkyAt> sky;
    // An empty result is valid input for SkyPassOf, which then draws no point heavy.
    if (!context.visibility) return sky;
    for (const TrackPoint& point : points) sky.push_back(SkyAtTime(at, point.time));
    return sky;
}

std::string PagePlot(const ExportContext& context, SetModels& models, const PrecisePass& pass,
                     const PassFacts& facts) {
    // Ten seconds make a smooth line; a pass of hours (a satellite that stays up) gets no more
    // points than a plot's 400 pixels can show, since placing each label weighs every segment.
    constexpr double kPlotStepSeconds = 10.0;
    constexpr double kMostPlotPoints = 2000.0;
    // The day fraction times 86400 gives seconds. A pass of 600 s keeps the step of 10 s; one of
    // 12 hours gives 43200 / 2000 = 21.6, rounded up to 22 s, which stays under the limit.
    const double step =
        std::max(kPlotStepSeconds, std::ceil((pass.los - pass.aos) * 86400.0 / kMostPlotPoints));
    const std::vector<TrackPoint> points = models.Model(pass.slot).Track(pass, step);
    // The model was already made and kept by the call above, so Sky draws on it here and does not
    // make one just for itself.
    const SkyPass sky = SkyPassOf(context, VisibleText(facts.name), facts.catalog, pass, points,
                                  SkyAlong(context, models.Sky(pass.slot), points));
    return SkyPlots({sky}, ClockOf(context.scale)).Element();
}

// The values follow the order of TimelineBar's fields. For a pass that is not visible the last two
// are 0, so they mean something only when facts.visible holds.
TimelineBar BarOf(const PrecisePass& pass, const PassFacts& facts) {
    return {pass.slot,
            VisibleText(facts.name),
            static_cast<double>(facts.aos),
            static_cast<double>(facts.los),
            facts.maxElevation,
            facts.visible,
            static_cast<double>(facts.visibleStart),
            static_cast<double>(facts.visibleEnd)};
}

SvgDocument TimelineOf(const ExportContext& context, const std::vector<TimelineBar>& bars) {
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
        // The track's name is still in the element file's encoding and is converted first; BarOf
        // and PagePlot start from facts.name, which is UTF-8 already.
        passes.push_back(SkyPassOf(context, VisibleText(TextToUtf8(track.name)), track.catalog,
                                   track.pass, track.points, track.sky));
    }
    return SkyPlots(passes, ClockOf(context.scale));
}

}  // namespace tav
