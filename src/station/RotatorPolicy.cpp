/*
 * Plans how a pass fits the rotator's axes, then picks the position to command at each moment.
 * PlanWindow lays the whole track out once, and the resulting plan steers ToRotator for every
 * position of that pass. In RotatorPolicy, Wanted chooses the target from the pass times and Step
 * holds it back until it has moved far enough and the rate allows it.
 */
#include "station/RotatorPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "station/StationDevice.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kPrePosition = 60.0 * kSecond;
constexpr double kSlack = 1e-6;

double Wrap360(double az) {
    // fmod keeps the sign of its input, so -10 stays -10 and needs the added turn to become 350.
    const double a = std::fmod(az, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

AzEl Flipped(double azimuth, double elevation) {
    // The same sky direction reached over the zenith: azimuth 350, elevation 30 becomes azimuth
    // 170, elevation 150.
    return {Wrap360(azimuth + 180.0), 180.0 - elevation};
}

// The azimuths made continuous (no jump at north), then moved by whole turns
// into [0, azMax] when that is possible.
std::optional<std::pair<double, double>> FittedSpan(const std::vector<double>& azimuths,
                                                    double azMax) {
    if (azimuths.empty()) return std::pair{0.0, 360.0};
    double prev = Wrap360(azimuths.front()), low = prev, high = prev;
    for (size_t i = 1; i < azimuths.size(); ++i) {
        // Takes the shorter way round between neighbours: from 350 to 10 the difference of -340
        // becomes +20, so the track runs on to 370. This needs track points less than half a turn
        // apart.
        double d = Wrap360(azimuths[i]) - Wrap360(prev);
        if (d > 180.0) d -= 360.0;
        if (d < -180.0) d += 360.0;
        prev += d;
        low = std::min(low, prev);
        high = std::max(high, prev);
    }
    // A track from 10 back over north to 350 spans -10 to 10; one turn up makes it 350 to 370,
    // which fits a limit of 450 but not 360.
    for (int turns : {0, 1, -1}) {
        const double lo = low + 360.0 * turns, hi = high + 360.0 * turns;
        if (lo >= -kSlack && hi <= azMax + kSlack) return std::pair{lo, hi};
    }
    return std::nullopt;
}

}  // namespace

RotatorPlan PlanPass(const std::vector<AzEl>& track, const RotatorLimits& limits) {
    std::vector<double> plain, flipped;
    for (const AzEl& p : track) {
        plain.push_back(p.azimuth);
        // Only the azimuth matters for the fit, so any elevation will do here.
        flipped.push_back(Flipped(p.azimuth, 0.0).azimuth);
    }
    // The order is the preference: no crossing first, then the overlap, then the flip, and
    // unwinding only when nothing fits.
    if (auto span = FittedSpan(plain, 360.0))
        return {CrossingMode::None, false, span->first, span->second, 360.0};
    if (limits.azMax > 360.0) {
        if (auto span = FittedSpan(plain, limits.azMax))
            return {CrossingMode::Overlap, false, span->first, span->second, limits.azMax};
    }
    if (limits.flip) {
        const double limit = std::max(360.0, limits.azMax);
        if (auto span = FittedSpan(flipped, limit))
            return {CrossingMode::Flip, true, span->first, span->second, limit};
    }
    // With this span and limit ToRotator adds no turns, so the azimuth jumps between 360 and 0 at
    // north.
    return {CrossingMode::Unwind, false, 0.0, 360.0, 360.0};
}

AzEl ToRotator(double azimuth, double elevation, const RotatorPlan& plan) {
    AzEl p{Wrap360(azimuth), std::clamp(elevation, 0.0, 90.0)};
    if (plan.flipped) p = Flipped(p.azimuth, p.elevation);
    // Of the equivalent azimuths, the one inside the pass's span (or nearest to it).
    const double mid = 0.5 * (plan.azLow + plan.azHigh);
    // For a span of 350 to 370 the middle is 360, so azimuth 10 goes out as 370, on the same side
    // as 350. Candidates past the plan's limit are passed over.
    double best = p.azimuth;
    for (int turns : {1, 2}) {
        const double candidate = p.azimuth + 360.0 * turns;
        if (candidate <= plan.azLimit + kSlack &&
            std::fabs(candidate - mid) < std::fabs(best - mid))
            best = candidate;
    }
    p.azimuth = best;
    return p;
}

RotatorLimits LimitsWithin(const RotatorLimits& wanted, const DeviceRange& range,
                           std::string& why) {
    // Reported ranges are decimals: a hair short of the value still reaches it.
    constexpr double kReach = 0.05;
    RotatorLimits within = wanted;
    why.clear();
    char text[96];
    if (wanted.flip && range.maxEl < 180.0 - kReach) {
        within.flip = false;
        std::snprintf(text, sizeof text,
                      "--flip needs elevation to 180, the rotator turns %g to %g", range.minEl,
                      range.maxEl);
        why = text;
    }
    if (wanted.azMax > 360.0 && range.maxAz < wanted.azMax - kReach) {
        // Rounded down to whole degrees the rotator can reach: 450 wanted with a range to 400.5
        // gives 400.
        within.azMax = std::max(360.0, std::floor(range.maxAz + kReach));
        std::snprintf(text, sizeof text, "%s--az-max %g is past the rotator's %g",
                      why.empty() ? "" : "; ", wanted.azMax, range.maxAz);
        why += text;
    }
    return within;
}

std::string CrossingNotice(const RotatorPlan& plan) {
    return plan.mode == CrossingMode::Unwind ? "will unwind at the crossing" : "";
}

PassWindow PlanWindow(const PrecisePass& pass, const std::vector<TrackPoint>& track,
                      const RotatorLimits& limits) {
    std::vector<AzEl> sky;
    for (const TrackPoint& p : track) sky.push_back({p.azimuth, p.elevation});
    return {pass.aos, pass.los, pass.aosAzimuth, PlanPass(sky, limits)};
}

std::optional<AzEl> RotatorPolicy::Wanted(double now, double azimuth, double elevation,
                                          const PassWindow& pass) {
    const bool inPass = now >= pass.aos && now <= pass.los;
    if (inPass && elevation > settings.minElevation) {
        tracking = true;
        afterLos = false;
        // The end of the pass is kept because the window handed in later may already be the next
        // pass.
        trackedLos = pass.los;
        return ToRotator(azimuth, elevation, pass.plan);
    }
    // Only a pass that was really tracked leads to parking; a dip below the least elevation during
    // it does not end it.
    if (tracking && now > trackedLos) {
        tracking = false;
        afterLos = true;
    }
    // Comes before parking, so a pass about to rise takes the rotator from its park position.
    if (now < pass.aos && pass.aos - now <= kPrePosition) {
        afterLos = false;
        return ToRotator(pass.aosAzimuth, pass.aosElevation, pass.plan);
    }
    // Returned on each call until the next pass; Step drops the repeats.
    if (afterLos && settings.park) return settings.park;
    return std::nullopt;
}

std::optional<AzEl> RotatorPolicy::Step(double now, double azimuth, double elevation,
                                        const PassWindow& pass) {
    const std::optional<AzEl> want = Wanted(now, azimuth, elevation, pass);
    if (!want) return std::nullopt;
    if (last) {
        // Measured in rotator degrees without wrapping, since 359 to 1 is a real turn of 358.
        const double moved = std::max(std::fabs(want->azimuth - last->azimuth),
                                      std::fabs(want->elevation - last->elevation));
        if (moved < settings.step) return std::nullopt;
        // A clock set back (a new --at) does not hold commands off.
        const double since = (now - lastTime) / kSecond;
        // The millisecond of slack lets a caller that steps once a second keep a rate of 1 despite
        // rounding.
        if (since >= 0.0 && since < 1.0 / settings.rate - 1e-3) return std::nullopt;
    }
    last = want;
    lastTime = now;
    return want;
}

// Clears only the last command; the tracking state stays, so parking after LOS still works.
void RotatorPolicy::Forget() { last.reset(); }

}  // namespace tav
