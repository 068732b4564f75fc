// The pass track and the received frequency, declared in PreciseEvents.h with the passes they
// follow.
#include <cmath>

#include "events/PreciseEvents.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;

// The whole second a row shows: a step row in the second of the AOS, TCA or LOS row would
// show that time twice with different values.
long long ShownSecond(double t) { return std::llround(t * 86400.0); }

TrackPoint PointAt(const ElementSet& set, const Qth& qth, TrackPoint::Kind kind, double t) {
    TrackPoint p;
    p.kind = kind;
    p.time = t;
    const TopocentricVector v = TopocentricState(set, t, 0.0, qth);
    const LookAngles look = LookAnglesFrom(v);
    p.azimuth = look.azimuth;
    p.elevation = look.elevation;
    p.rangeKm = SlantRangeKm(v);
    // From the model's velocity: a difference of two positions would carry the Kepler solver's
    // steps, kilometres a second at a Molniya perigee.
    p.rangeRateKmS = RangeRateKmS(set, t, 0.0, qth);
    return p;
}

}  // namespace

std::vector<TrackPoint> TrackPass(const ElementSet& set, const Qth& qth, const PrecisePass& pass,
                                  double stepSeconds) {
    if (!set.predictable) return {};
    return TrackPassPoints(pass, stepSeconds, [&](TrackPoint::Kind kind, double t) {
        return PointAt(set, qth, kind, t);
    });
}

std::vector<TrackPoint> TrackPassPoints(
    const PrecisePass& pass, double stepSeconds,
    const std::function<TrackPoint(TrackPoint::Kind, double)>& point) {
    using Kind = TrackPoint::Kind;
    std::vector<TrackPoint> track;
    if (!(pass.los >= pass.aos)) return track;
    track.push_back(point(Kind::Aos, pass.aos));
    bool tcaDone = false;
    const auto addTca = [&](double before) {
        if (!tcaDone && pass.tca <= before) {
            track.push_back(point(Kind::Tca, pass.tca));
            tcaDone = true;
        }
    };
    if (stepSeconds > 0.0 && std::isfinite(stepSeconds)) {
        // Step rows fall on whole multiples of the step since midnight UTC of the AOS, so that
        // every track of the same step shares its row times.
        const double midnight = std::floor(pass.aos);
        const double firstStep = std::floor((pass.aos - midnight) * 86400.0 / stepSeconds) + 1.0;
        for (double k = firstStep;; k += 1.0) {
            const double t = midnight + k * stepSeconds * kSecond;
            const long long shown = ShownSecond(t);
            if (t >= pass.los || shown >= ShownSecond(pass.los)) break;
            addTca(t);
            if (shown <= ShownSecond(pass.aos) || shown == ShownSecond(pass.tca)) continue;
            track.push_back(point(Kind::Step, t));
        }
    }
    addTca(pass.los);
    track.push_back(point(Kind::Los, pass.los));
    return track;
}

}  // namespace tav
