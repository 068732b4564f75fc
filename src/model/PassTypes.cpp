#include "model/PassTypes.h"

#include <cmath>

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;

// The whole second a row shows: a step row in the second of the AOS, TCA or LOS row would
// show that time twice with different values.
long long ShownSecond(double t) { return std::llround(t * 86400.0); }

}  // namespace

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
