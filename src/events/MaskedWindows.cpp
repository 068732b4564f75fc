#include "events/MaskedWindows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "events/PeakSearch.h"
#include "sgp4/Frames.h"
#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// The escape speed at the Earth's surface (11.19 km/s) with a margin: no satellite of an
// element set moves faster.
constexpr double kSpeedCapKmS = 11.5;
// The circular speed at the Earth's surface (7.91 km/s) with a margin: what a low orbit
// reaches at most as it decays.
constexpr double kDecayedSpeedKmS = 8.0;
// Perigees below this height can fall far within a window of a month.
constexpr double kDecayingPerigeeKm = 1500.0;
// Gravity at the Earth's surface, km/s^2: the most that pulls the range's rate about.
constexpr double kSurfaceGravityKmS2 = kMuKm3S2 / (kEarthRadiusKm * kEarthRadiusKm);
// The Earth's flattening and drag beside a point mass's pull.
constexpr double kPullMargin = 1.05;
// The models' velocity beside the derivative of their position, km/s (the listing model's
// range rate is up to 0.04 km/s off it for a Molniya orbit).
constexpr double kRangeRateSlackKmS = 0.1;
// How far above the mask's highest point the azimuth bound is taken.
constexpr double kCapMarginDeg = 5.0;
constexpr double kHighestCapDeg = 89.9;
// Shortest step: only a window shorter than this, grazing the mask, can hide in it.
constexpr double kMinStepSeconds = 0.05;
// How much longer than the proven step a step is tried, and than the last long step that held.
constexpr double kStretch = 2.0;
constexpr double kGrowth = 2.0;
// A crossing is narrowed to a bracket of this, in seconds.
constexpr double kCrossingSeconds = 1e-3;

double Clearance(const TrackPoint& p, const HorizonMask& mask) {
    return p.elevation - std::max(0.0, mask.ElevationAt(p.azimuth));
}

struct Sample {
    TrackPoint p;
    double g = 0.0;  // the clearance; clear when above 0
    bool Clear() const { return g > 0.0; }
};

// The mask's figures the steps are bounded by, and the set's speed.
struct Bounds {
    const HorizonMask& mask;
    double top = 0.0, low = 0.0, cap = 0.0;
    double gain = 1.0;  // |g'| over the line of sight's turn, below cap
    double speed = kSpeedCapKmS;
    double pull = 0.0;  // the range's acceleration beside V^2 / range, km/s^2

    Bounds(const HorizonMask& horizon, double speedKmS)
        : mask(horizon),
          top(std::max(0.0, horizon.MaxElevationDeg())),
          low(std::max(0.0, horizon.MinElevationDeg())),
          cap(std::min(top + kCapMarginDeg, kHighestCapDeg)),
          speed(speedKmS) {
        const double slope = horizon.SteepestSlope() / std::cos(cap * kRadiansPerDegree);
        gain = std::sqrt(1.0 + slope * slope);
        // Gravity, Coriolis (2 w V) and centrifugal (w^2 r, under w V since w r < V) terms of
        // the turning frame.
        pull = kPullMargin * (kSurfaceGravityKmS2 + 3.0 * kEarthRotationRadS * speed);
    }

    // The angle, degrees, the line of sight must turn from s before g can reach 0.
    double Reach(const Sample& s) const {
        const double el = s.p.elevation;
        // Leaving the band under cap and coming back to the mask takes at least this.
        const double around = std::max(0.0, 2.0 * cap - el - top);
        if (el > top) {
            double reach = el - top;
            if (el < cap) reach = std::max(reach, std::min(s.g / gain, around));
            return reach;
        }
        double reach = std::min(std::fabs(s.g) / gain, around);
        if (el < low) reach = std::max(reach, low - el);
        return reach;
    }

    // Seconds from s over which the line of sight provably turns less than reach degrees.
    double Proven(const Sample& s, double reachDeg) const {
        const double range = std::max(s.p.rangeKm, 1.0);
        const double angle = reachDeg * kRadiansPerDegree;
        const double plain = range * -std::expm1(-angle) / speed;
        // The range rate's share of the speed, kept over a longer step when it holds.
        const double rate = std::fabs(s.p.rangeRateKmS) - kRangeRateSlackKmS;
        if (rate <= 0.0) return plain;
        const double across = std::sqrt(std::max(0.0, speed * speed - rate * rate));
        double h = angle * range / std::max(across, 1e-6);
        for (int attempt = 0; attempt < 4 && h > plain; ++attempt, h *= 0.7) {
            const double nearest = range - speed * h;
            if (nearest <= 0.0) continue;
            const double kept = rate - (speed * speed / nearest + pull) * h;
            const double perpendicular =
                kept > 0.0 ? std::sqrt(std::max(0.0, speed * speed - kept * kept)) : speed;
            if (perpendicular * h / nearest <= angle) return h;
        }
        return plain;
    }

    // Whether g provably keeps its sign between a and b (same sign at both): a zero between
    // them lies Reach(a) from a and Reach(b) from b, more than the line of sight turns over
    // the whole stretch, with the range above (Ra + Rb - V h) / 2 all along it.
    bool Between(const Sample& a, const Sample& b) const {
        if (a.Clear() != b.Clear()) return false;
        const double h = (b.p.time - a.p.time) * 86400.0;
        const double nearest = 0.5 * (a.p.rangeKm + b.p.rangeKm - speed * h);
        if (nearest <= 0.0) return false;
        const double kept = std::max(std::fabs(a.p.rangeRateKmS), std::fabs(b.p.rangeRateKmS)) -
                            kRangeRateSlackKmS - (speed * speed / nearest + pull) * h;
        const double perpendicular =
            kept > 0.0 ? std::sqrt(std::max(0.0, speed * speed - kept * kept)) : speed;
        return perpendicular * h / nearest < (Reach(a) + Reach(b)) * kRadiansPerDegree;
    }

    // Whether g provably keeps its sign between a and b or crosses 0 once. Along one straight
    // line of the mask g'' is bounded (see the header), and at a corner its rate jumps by at
    // most the change of slope times the azimuth's rate: so g stays within M h^2 / 8 + J h / 4
    // of its chord, and its rate within M h / 2 + J of the chord's, J the jumps together.
    bool Smooth(const Sample& a, const Sample& b) const {
        const double h = (b.p.time - a.p.time) * 86400.0;
        const double nearest = 0.5 * (a.p.rangeKm + b.p.rangeKm - speed * h);
        if (!(h > 0.0) || nearest <= 0.0) return false;
        const double turn = speed / nearest;  // rad/s
        const double bend = 2.0 * pull / nearest + 5.0 * turn * turn;
        const double highest =
            std::max(a.p.elevation, b.p.elevation) + 0.5 * turn * h / kRadiansPerDegree;
        if (highest >= kHighestCapDeg) return false;
        const double c = std::cos(highest * kRadiansPerDegree);
        if (turn * h / c >= std::numbers::pi) return false;  // the azimuth's way is then known
        const double elevationBend = (bend + turn * turn) / c / kRadiansPerDegree;
        const double azimuthBend = (bend / c + 2.0 * turn * turn / (c * c)) / kRadiansPerDegree;
        const double azimuthRate = turn / c / kRadiansPerDegree;
        const double from = a.p.azimuth;
        const double to = from + std::remainder(b.p.azimuth - from, 360.0);
        const double spread = azimuthBend * h * h / 8.0;
        const HorizonMask::Bend line =
            mask.BendAcross(std::min(from, to) - spread, std::fabs(to - from) + 2.0 * spread, 0.0);
        const double m = elevationBend + line.steepest * azimuthBend;
        const double jumps = line.corners * azimuthRate;
        if (a.Clear() == b.Clear()) {
            return std::min(std::fabs(a.g), std::fabs(b.g)) > m * h * h / 8.0 + jumps * h / 4.0;
        }
        return std::fabs(b.g - a.g) / h > m * h / 2.0 + jumps;
    }

    bool Proves(const Sample& a, const Sample& b) const { return Between(a, b) || Smooth(a, b); }
};

struct Scan {
    const LookFunction& look;
    const HorizonMask& mask;

    Sample At(double t) const {
        Sample s{look(t)};
        s.g = Clearance(s.p, mask);
        return s;
    }

    // The crossing between a and b (a before b, one of them clear), from a bracket of a
    // millisecond around it.
    Sample Crossing(Sample a, Sample b) const {
        constexpr double tol = kCrossingSeconds * kSecond;
        double ga = a.g, gb = b.g;  // Illinois' weights
        int kept = 0;               // which end stayed last: -1 a, +1 b
        double last = a.p.time;
        for (int i = 0; b.p.time - a.p.time > tol; ++i) {
            const double width = b.p.time - a.p.time;
            double t = gb != ga ? a.p.time + width * ga / (ga - gb) : a.p.time + 0.5 * width;
            // Once the estimate settles, a probe half a bracket past it closes the far side.
            if (std::fabs(t - last) < 0.5 * tol) {
                t += t - a.p.time < b.p.time - t ? 0.5 * tol : -0.5 * tol;
            }
            last = t;
            // Regula falsi stalled (or a look gave no number): halve.
            if (i >= 12 || !std::isfinite(t)) t = a.p.time + 0.5 * width;
            t = std::clamp(t, a.p.time + 0.125 * tol, b.p.time - 0.125 * tol);
            const Sample m = At(t);
            if (m.Clear() == a.Clear()) {
                a = m;
                ga = m.g;
                if (kept == 1) gb *= 0.5;
                kept = 1;
            } else {
                b = m;
                gb = m.g;
                if (kept == -1) ga *= 0.5;
                kept = -1;
            }
        }
        // The crossing by the bracket's chord, far closer than the bracket's width; its look
        // is the clear end's, its time, azimuth and elevation moved along the chord.
        Sample edge = a.Clear() ? a : b;
        const double f = a.g != b.g ? std::clamp(a.g / (a.g - b.g), 0.0, 1.0) : 0.5;
        const double turn = std::remainder(b.p.azimuth - a.p.azimuth, 360.0);
        edge.p.time = a.p.time + f * (b.p.time - a.p.time);
        edge.p.azimuth = std::fmod(a.p.azimuth + f * turn + 360.0, 360.0);
        edge.p.elevation = a.p.elevation + f * (b.p.elevation - a.p.elevation);
        return edge;
    }
};

// The elevations of a window's samples, in time order: its ends and the scan's samples inside.
struct Heights {
    std::vector<double> times, values;
    void Add(const TrackPoint& p) {
        times.push_back(p.time);
        values.push_back(p.elevation);
    }
};

// A window of the pass from first to last with its TCA and the look at its events.
PrecisePass WindowOf(const PrecisePass& pass, const TrackPoint& first, const TrackPoint& last,
                     const Heights& heights, const LookFunction& look) {
    const double start = first.time, end = last.time;
    PrecisePass window;
    window.slot = pass.slot;
    window.aos = start;
    window.los = end;
    window.aosAzimuth = first.azimuth;
    window.losAzimuth = last.azimuth;
    // Without the pass's TCA the window's highest point is narrowed from its samples' peaks.
    const bool ownTca = pass.tca >= start && pass.tca <= end;
    TrackPoint top = look(ownTca ? pass.tca
                                 : HighestPoint([&look](double t) { return look(t).elevation; },
                                                heights.times, heights.values));
    if (first.elevation > top.elevation) top = first;
    if (last.elevation > top.elevation) top = last;
    window.tca = top.time;
    window.maxElevation = top.elevation;
    window.tcaAzimuth = top.azimuth;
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

double SpeedBoundKmS(const ElementSet& set) {
    const double n = set.meanMotion * 2.0 * std::numbers::pi / 86400.0;  // rad/s
    const double e = set.eccentricity;
    if (!(n > 0.0) || !(e >= 0.0 && e < 1.0)) {
        return kSpeedCapKmS + kEarthRotationRadS * 1e6;  // no orbit to bound it: the old caps
    }
    const double a = std::cbrt(kMuKm3S2 / (n * n));
    const double perigee = a * (1.0 - e), apogee = a * (1.0 + e);
    double v = 1.05 * std::sqrt(kMuKm3S2 / a * (1.0 + e) / (1.0 - e)) + 0.3;
    if (perigee - kEarthRadiusKm < kDecayingPerigeeKm) v = std::max(v, kDecayedSpeedKmS);
    v = std::min(v, kSpeedCapKmS);
    return v + kEarthRotationRadS * (1.05 * apogee + 100.0);
}

std::vector<PrecisePass> WindowsWithin(std::vector<PrecisePass> windows, double startUtc,
                                       double endUtc) {
    std::erase_if(windows,
                  [&](const PrecisePass& w) { return w.los < startUtc || w.aos > endUtc; });
    for (PrecisePass& w : windows) {
        w.startsBefore = w.aos < startUtc;
        w.endsAfter = w.los > endUtc;
    }
    return windows;
}

bool MaskCuts(const HorizonMask& mask) { return mask.MaxElevationDeg() > 0.0; }

std::vector<PrecisePass> MaskedWindows(const PrecisePass& pass, const LookFunction& look,
                                       const HorizonMask& mask, double speedKmS) {
    if (!MaskCuts(mask)) return {pass};
    std::vector<PrecisePass> windows;
    if (!(pass.los > pass.aos)) return windows;
    const Scan scan{look, mask};
    const Bounds bounds(mask, speedKmS);
    Sample now = scan.At(pass.aos);
    TrackPoint opened = now.p;
    Heights heights;  // of the open window
    if (now.Clear()) heights.Add(now.p);
    // Samples taken past the proven step, the nearest last, kept until the scan reaches or
    // proves its way to them.
    std::vector<Sample> ahead;
    double longest = 0.0;  // seconds of the last long step that held
    while (now.p.time < pass.los) {
        const double seconds = std::max(kMinStepSeconds, bounds.Proven(now, bounds.Reach(now)));
        const double proven = std::min(pass.los, now.p.time + seconds * kSecond);
        Sample next;
        for (;;) {
            if (ahead.empty()) {
                if (proven >= pass.los) {
                    next = scan.At(proven);
                    break;
                }
                // A longer step, kept when both ends prove it.
                const double longer = std::max(kStretch * seconds, kGrowth * longest);
                const Sample far = scan.At(std::min(pass.los, now.p.time + longer * kSecond));
                if (bounds.Proves(now, far)) {
                    next = far;
                    longest = longer;
                    break;
                }
                ahead.push_back(far);
                longest = longer / 4.0;
                continue;
            }
            const Sample& near = ahead.back();
            if (near.p.time <= proven || bounds.Proves(now, near)) {
                next = near;
                ahead.pop_back();
                break;
            }
            // Halfway to it, while that lies past the proven step.
            const double half = now.p.time + 0.5 * (near.p.time - now.p.time);
            if (half <= proven) {
                next = scan.At(proven);
                break;
            }
            ahead.push_back(scan.At(half));
        }
        if (next.Clear() != now.Clear()) {
            const Sample edge = scan.Crossing(now, next);
            if (now.Clear()) {
                heights.Add(edge.p);
                windows.push_back(WindowOf(pass, opened, edge.p, heights, look));
            } else {
                opened = edge.p;
                heights = Heights{};
                heights.Add(edge.p);
            }
        }
        // The window's last sample is its end, added there.
        if (next.Clear() && next.p.time < pass.los) heights.Add(next.p);
        now = next;
    }
    if (now.Clear()) {
        heights.Add(now.p);
        windows.push_back(WindowOf(pass, opened, now.p, heights, look));
    }
    return windows;
}

}  // namespace tav
