#include "run/KeptPass.h"

#include <algorithm>

#include "core/CivilCalendar.h"
#include "core/UtcTime.h"
#include "events/PassSky.h"
#include "sky/PassVisibility.h"

namespace tav {

namespace {

// How early a search resumes before the next time of day --between wants.
constexpr double kGateMarginDays = 3.0 / 24.0;

// The geometry counting its evaluations into looks.
PassGeometryAt Counted(const PassGeometryAt& at, long& looks) {
    return [&at, &looks](double jd) {
        ++looks;
        return at(jd);
    };
}

bool Kept(const ExportRequest& request, const ElementSet& set, const PrecisePass& pass) {
    return PassSelected(request.filter, set, pass.maxElevation,
                        AosMinuteOfDay(request.context.scale, pass.aos));
}

}  // namespace

int AosMinuteOfDay(const TimeScale& scale, double aosUtc) {
    const long long wall = scale.ToWallClock(UnixSeconds(aosUtc));
    return static_cast<int>(SecondOfDay(wall) / 60);
}

std::optional<PassFacts> KeptFacts(const ExportRequest& request, SetModels& models,
                                   const PrecisePass& pass, bool written) {
    const ElementSet& set = models.Set(pass.slot);
    if (!Kept(request, set, pass)) return std::nullopt;
    const ExportContext& context = request.context;
    PassFacts facts = DescribePass(set, pass);
    const bool chosenBySky = request.visibleOnly || request.maxMagnitude.has_value();
    if (!context.visibility || (!written && !chosenBySky)) return facts;
    const PassGeometryAt& sky = models.Sky(pass.slot);
    const auto jd = [](double utc) { return JulianDateOf(DayNumber{utc}).days; };
    // The pass's search evaluated the model at its TCA: that sample is taken again, not the
    // model. It is the model at the search's own time, which the Julian date (a grid of some
    // 40 microseconds) holds to within half a step.
    KnownTca known;
    if (pass.tcaSatelliteKm) {
        if (const PassGeometryFrom& from = models.SkyFrom(pass.slot)) {
            known.geometry = from(jd(pass.tca), *pass.tcaSatelliteKm);
        }
    }
    known.onePeak = pass.onePeak;
    // The set's orbit bounds how fast the pass's light and sky can change. The search counts
    // its own evaluations: one addition a pass, not one a step.
    const PassVisibility visibility =
        FindPassVisibility(jd(pass.aos), jd(pass.tca), jd(pass.los), sky, context.visibilityOptions,
                           models.Reach(pass.slot), known);
    if (request.stats) {
        request.stats->visibility.fetch_add(visibility.evaluations, std::memory_order_relaxed);
    }
    if (request.visibleOnly && !visibility.visible) return std::nullopt;
    AddVisibility(facts, visibility);
    const MagnitudeAt law = context.magnitudes ? context.magnitudes(set) : MagnitudeAt();
    // The brightness's looks are added once, as the search's are: one counter taken by every
    // thread at every look cost the threads more than the looks.
    long looks = 0;
    const PassGeometryAt counted = request.stats ? Counted(sky, looks) : PassGeometryAt();
    const PassGeometryAt& at = request.stats ? counted : sky;
    AddBrightness(facts, BrightnessOf(at, law, visibility));
    if (request.stats) request.stats->visibility.fetch_add(looks, std::memory_order_relaxed);
    if (request.maxMagnitude &&
        !(facts.brightestMagnitude && *facts.brightestMagnitude <= *request.maxMagnitude)) {
        return std::nullopt;
    }
    return facts;
}

// A pass that rises outside the time of day sends the search on to shortly before the next
// start of that time.
AosGate BetweenGate(const ExportRequest& request) {
    if (!request.filter.between) return {};
    const DayWindow window = *request.filter.between;
    const TimeScale scale = request.context.scale;
    return [window, scale](double aos) {
        if (InDayWindow(window, AosMinuteOfDay(scale, aos))) return aos;
        const long long wall = scale.ToWallClock(UnixSeconds(aos));
        long long next = wall - SecondOfDay(wall) + window.firstMinute * 60LL;
        if (next <= wall) next += kSecondsPerDay;
        // Early by more than any change of the clock, so that no wanted AOS is passed over.
        const double resume = DayNumberFromUnixSeconds(scale.FromWallClock(next)) - kGateMarginDays;
        return std::max(aos, resume);
    };
}

}  // namespace tav
