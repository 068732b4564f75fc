#include "events/MaskedWindows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "sgp4/Frames.h"
#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The escape speed at the Earth's surface (11.19 km/s) with a margin for the models' departures
// from a Kepler orbit: no satellite of an element set moves faster.
constexpr double kSpeedCapKmS = 11.5;
// How far above the mask's highest point the azimuth bound is taken: the step near the mask's
// top is bounded by cos of this height.
constexpr double kCapMarginDeg = 5.0;
constexpr double kHighestCapDeg = 89.9;
// Shortest step: only a window shorter than this, grazing the mask, can hide in it.
constexpr double kMinStepSeconds = 0.05;
// A crossing is narrowed to this, in seconds.
constexpr double kCrossingSeconds = 1e-3;

double Clearance(const TrackPoint& p, const HorizonMask& mask) {
    return p.elevation - std::max(0.0, mask.ElevationAt(p.azimuth));
}

// How far from p, in seconds, the clearance provably keeps its sign.
double ProvenSeconds(const TrackPoint& p, double clearance, const HorizonMask& mask) {
    const double range = std::max(p.rangeKm, 1.0);
    // Within the step the range stays above half of its value: it moves at most at the
    // satellite's speed relative to the turning Earth.
    const double farthest = 1.5 * range + kEarthRadiusKm;
    const double speed = kSpeedCapKmS + kEarthRotationRadS * farthest;
    const double reach = 0.5 * range / speed;
    const double nearest = 0.5 * range;
    // The line of sight's turn rate, degrees a second.
    const double turn = (kSpeedCapKmS / nearest +
                         kEarthRotationRadS * (1.0 + (nearest + kEarthRadiusKm) / nearest)) *
                        kDegreesPerRadian;
    const double top = std::max(0.0, mask.MaxElevationDeg());
    double seconds = 0.0;
    if (p.elevation > top) {
        seconds = (p.elevation - top) / turn;
    } else {
        const double cap = std::min(top + kCapMarginDeg, kHighestCapDeg);
        const double rate = turn * (1.0 + mask.SteepestSlope() / std::cos(cap / kDegreesPerRadian));
        seconds = std::min((cap - p.elevation) / turn, std::fabs(clearance) / rate);
    }
    return std::max(kMinStepSeconds, std::min(seconds, reach));
}

struct Scan {
    const LookFunction& look;
    const HorizonMask& mask;

    // The crossing between a (clear: aUp) and b, to a millisecond.
    double Crossing(double a, double b, bool aUp) const {
        while ((b - a) / kSecond > kCrossingSeconds) {
            const double mid = 0.5 * (a + b);
            if ((Clearance(look(mid), mask) > 0.0) == aUp) {
                a = mid;
            } else {
                b = mid;
            }
        }
        return 0.5 * (a + b);
    }
};

// A window of the pass from start to end with its TCA and the look at its events.
PrecisePass WindowOf(const PrecisePass& pass, double start, double end, double highestSample,
                     double highestElevation, const LookFunction& look) {
    PrecisePass window;
    window.slot = pass.slot;
    window.aos = start;
    window.los = end;
    const TrackPoint first = look(start), last = look(end);
    window.aosAzimuth = first.azimuth;
    window.losAzimuth = last.azimuth;
    double tca = highestSample, high = highestElevation;
    if (pass.tca >= start && pass.tca <= end) {
        tca = pass.tca;
        high = look(tca).elevation;
    }
    if (first.elevation > high) tca = start, high = first.elevation;
    if (last.elevation > high) tca = end, high = last.elevation;
    window.tca = tca;
    window.maxElevation = high;
    window.tcaAzimuth = look(tca).azimuth;
    window.durationSeconds = (end - start) * 86400.0;
    if (start == pass.aos) {
        window.startsBefore = pass.startsBefore;
        window.noAos = pass.noAos;
    }
    if (end == pass.los) {
        window.endsAfter = pass.endsAfter;
        window.noLos = pass.noLos;
        window.endsAtDecay = pass.endsAtDecay;
    }
    return window;
}

}  // namespace

LookFunction LookOf(std::shared_ptr<const OrbitModel> model) {
    return [model = std::move(model)](double t) {
        return TrackPointOf(model->LookAt(DayNumber{t}), t);
    };
}

bool MaskCuts(const HorizonMask& mask) { return mask.MaxElevationDeg() > 0.0; }

std::vector<PrecisePass> MaskedWindows(const PrecisePass& pass, const LookFunction& look,
                                       const HorizonMask& mask) {
    if (!MaskCuts(mask)) return {pass};
    std::vector<PrecisePass> windows;
    if (!(pass.los > pass.aos)) return windows;
    const Scan scan{look, mask};
    TrackPoint now = look(pass.aos);
    double clearance = Clearance(now, mask);
    bool open = clearance > 0.0;
    double opened = pass.aos;
    double highestAt = pass.aos, highest = -90.0;
    while (now.time < pass.los) {
        const double step = ProvenSeconds(now, clearance, mask) * kSecond;
        const TrackPoint next = look(std::min(pass.los, now.time + step));
        const double nextClearance = Clearance(next, mask);
        if ((nextClearance > 0.0) != (clearance > 0.0)) {
            const double t = scan.Crossing(now.time, next.time, clearance > 0.0);
            if (open) {
                windows.push_back(WindowOf(pass, opened, t, highestAt, highest, look));
            } else {
                opened = t;
                highest = -90.0;
            }
            open = !open;
        }
        if (open && nextClearance > 0.0 && next.elevation > highest) {
            highest = next.elevation;
            highestAt = next.time;
        }
        now = next;
        clearance = nextClearance;
    }
    if (open) windows.push_back(WindowOf(pass, opened, pass.los, highestAt, highest, look));
    return windows;
}

}  // namespace tav
