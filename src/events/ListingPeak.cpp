#include "events/ListingPeak.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "events/PeakSearch.h"
#include "orbit/Constants.h"

namespace tav {

namespace {

// Samples along a pass for its highest point: where the direction from the Earth's centre turns by
// this much (radians, 15 degrees: some four minutes in a low orbit), and never fewer than
// kPeakSamples intervals.
constexpr double kPeakTurn = 15.0 * degToRad;
constexpr double kPeakSamples = 4.0;
// Below this eccentricity the satellite stays within a few kilometres of one sphere round the
// Earth's centre, on which the places above any elevation from the observer form a cap that the
// orbit's great circle crosses once (the Earth turns it only a little while a pass lasts): one
// peak a pass, which the rate's zero finds. The model's Kepler solver is then also exact to
// far below a millimetre, so its velocity is its position's derivative.
constexpr double kRatedEccentricity = 0.01;
// So long as the pass is this short: an hour (the Earth turns the cap by 15 degrees) and a third
// of the orbit.
constexpr double kRatedPassDays = 1.0 / 24.0;
constexpr double kRatedOrbitShare = 1.0 / 3.0;
// The model's evaluations, counted.
class PeakLooks {
public:
    PeakLooks(const ElementSet& set, const Qth& qth, long* evaluations)
        : set_(set), qth_(qth), evaluations_(evaluations) {}

    LookAngles Look(double t, double* radius = nullptr) const {
        ++*evaluations_;
        const TopocentricVector v = TopocentricState(set_, t, 0.0, qth_);
        if (radius != nullptr) *radius = CentralPositionOf(v).radius;
        return LookAnglesFrom(v);
    }

    // The sine's rate comes from the model's own velocity with each look (the same instant, so
    // no evaluation more); an end cut by the window has no bracket that gave it, and costs one.
    RatedSample Rated(double t, const LookAngles& look,
                      std::optional<double> sineRate = std::nullopt) const {
        if (!sineRate) {
            ++*evaluations_;
            sineRate = SineElevationRate(set_, t, 0.0, qth_);
        }
        return {t, std::sin(look.elevation * degToRad), *sineRate};
    }

    const ElementSet& Set() const { return set_; }
    const Qth& Observer() const { return qth_; }

private:
    const ElementSet& set_;
    Qth qth_;
    long* evaluations_;
};

// The highest point by the zero of the rate of the elevation's sine, the orbit's one peak a pass
// (see kRatedEccentricity) bracketed by the rates at AOS and LOS; false when a zero does not
// settle.
bool RatedPeak(const PeakLooks& looks, const EdgeLine& aosEdge, const EdgeLine& losEdge,
               const LookAngles& aos, const LookAngles& los, PrecisePass* pass) {
    std::vector<std::pair<RatedSample, LookAngles>> seen{
        {looks.Rated(pass->aos, aos, aosEdge.sineRate), aos},
        {looks.Rated(pass->los, los, losEdge.sineRate), los}};
    const auto rated = [&](double t) {
        const LookAngles look = looks.Look(t);
        seen.emplace_back(
            looks.Rated(t, look, SineElevationRate(looks.Set(), t, 0.0, looks.Observer())), look);
        return seen.back().first;
    };
    const std::optional<RatedSample> best = HighestByRate(rated, {seen[0].first, seen[1].first});
    return best && PlacePeak(seen, best->t, pass);
}

}  // namespace

void PlaceListingPeak(const ElementSet& set, const Qth& qth, const VisibilityBounds& bounds,
                      const EdgeLine& aosEdge, const EdgeLine& losEdge, long* evaluations,
                      PrecisePass* pass) {
    const PeakLooks looks(set, qth, evaluations);
    // The ends' looks come from the lines the scan left there: no evaluation.
    const LookAngles aos = LookAnglesFrom(aosEdge.line);
    const LookAngles los = LookAnglesFrom(losEdge.line);
    pass->aosAzimuth = aos.azimuth;
    pass->losAzimuth = los.azimuth;
    const double period = 1.0 / set.meanMotion;
    if (set.eccentricity < kRatedEccentricity &&
        pass->los - pass->aos < std::min(kRatedPassDays, kRatedOrbitShare * period) &&
        RatedPeak(looks, aosEdge, losEdge, aos, los, pass)) {
        return;
    }
    // The samples start from the radius of the model's own look at AOS: an eccentric orbit's
    // Kepler steps would move them, and its jagged peak with them.
    double radius = 0.0;
    looks.Look(pass->aos, &radius);
    // The highest look angles seen keep their time, which is the TCA's unless a tie moved it.
    double highestTime = pass->aos;
    LookAngles highest = aos;
    const auto seen = [&](double t, const LookAngles& look) {
        if (look.elevation > highest.elevation) {
            highestTime = t;
            highest = look;
        }
        return look.elevation;
    };
    seen(pass->los, los);
    // Samples along the pass, as close as the direction from the Earth's centre turns by
    // kPeakTurn, and at least kPeakSamples intervals.
    std::vector<double> times{pass->aos}, values{aos.elevation};
    const double longest = (pass->los - pass->aos) / kPeakSamples;
    for (;;) {
        const double t = times.back() + std::min(longest, bounds.TurnTime(radius, kPeakTurn));
        if (t >= pass->los - 1e-3 * longest) break;
        times.push_back(t);
        values.push_back(seen(t, looks.Look(t, &radius)));
    }
    times.push_back(pass->los);
    values.push_back(los.elevation);
    const auto elevation = [&](double t) { return seen(t, looks.Look(t)); };
    pass->tca = HighestPoint(elevation, times, values);
    if (pass->tca != highestTime) highest = looks.Look(pass->tca);
    pass->maxElevation = highest.elevation;
    pass->tcaAzimuth = highest.azimuth;
}

}  // namespace tav
