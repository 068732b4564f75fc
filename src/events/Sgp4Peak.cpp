#include "events/Sgp4Peak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "events/PeakSearch.h"
#include "events/Sgp4Tca.h"
#include "sgp4/Sgp4Set.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Samples for the highest point: where the satellite moves a 24th of its orbit (15 degrees
// round the Earth's centre, some four minutes in a low orbit: so little of an orbit is close
// to a straight line, along which the elevation has one peak), and for a deep-space orbit at
// least kPeakSamples intervals.
constexpr double kPeakOrbitFraction = 1.0 / 24.0;
constexpr double kPeakSamples = 4.0;
// A near-Earth orbit this close to a circle stays within a few kilometres of one sphere round
// the Earth's centre, on which the places above any elevation from the observer form a cap: an
// orbit's great circle crosses a cap once, so each pass has one peak (the Earth turns the cap by
// under 4 degrees while a low satellite crosses it). Its rate's zero is then sought from the
// ends, with a sample only every third of an orbit (in a pass longer than that).
constexpr double kCircular = 0.05;
constexpr double kCircularPeakFraction = 1.0 / 3.0;

// The model's evaluations, counted.
class PeakLooks {
public:
    PeakLooks(const Sgp4PeakModel& orbit, long* evaluations)
        : orbit_(orbit), evaluations_(evaluations) {}

    // The state at t; a state the model gives no more is seen where nothing is.
    EarthFixedState State(double t) const {
        const Sgp4State s = Propagated(t);
        if (s.error != Sgp4Error::None) return {};
        return EarthFixedOf(s, t + kDayNumberJulian);
    }

    LookState Look(double t) const {
        const Sgp4State s = Propagated(t);
        return LookFrom(orbit_.axes, orbit_.site, EarthFixedOf(s, t + kDayNumberJulian));
    }

    // Where the last evaluations at t put the satellite in TEME, for the pass's sky at its TCA.
    std::optional<InertialVector> TemeAt(double t) const {
        for (const auto& [time, teme] : teme_) {
            if (time == t) return teme;
        }
        return std::nullopt;
    }

    // The elevation, and the rate of its sine, from a state: the sine is the height over the
    // horizon plane over the range, smooth even where a pass goes through the zenith.
    RatedSample Rated(double t, const EarthFixedState& e, LookState* look) const {
        const Vec3& site = orbit_.site;
        const Vec3& zenith = orbit_.zenith;
        *look = LookFrom(orbit_.axes, site, e);
        const Vec3& r = e.position;
        const Vec3& v = e.velocity;
        const Vec3 d{r.x - site.x, r.y - site.y, r.z - site.z};
        const double range2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const double f = d.x * zenith.x + d.y * zenith.y + d.z * zenith.z;
        const double rate = v.x * zenith.x + v.y * zenith.y + v.z * zenith.z;
        const double along = d.x * v.x + d.y * v.y + d.z * v.z;
        const double range = std::sqrt(range2);
        if (!(range > 0.0)) return {t, -1.0, 0.0};
        // Per day, as the times go.
        return {t, f / range, 86400.0 * (rate * range2 - f * along) / (range2 * range)};
    }

    const Sgp4& Model() const { return orbit_.model; }

private:
    Sgp4State Propagated(double t) const {
        ++*evaluations_;
        const Sgp4State s = orbit_.model.Propagate(MinutesSinceEpoch(orbit_.elements, t));
        if (s.error == Sgp4Error::None) {
            // The last few suffice: the TCA is the last look or a sample of the rate's search,
            // which the zero's own evaluation ends.
            teme_[next_++ % teme_.size()] = {t, {s.position.x, s.position.y, s.position.z}};
        }
        return s;
    }

    const Sgp4PeakModel& orbit_;
    long* evaluations_;
    mutable std::array<std::pair<double, InertialVector>, 8> teme_{};
    mutable std::size_t next_ = 0;
};

}  // namespace

void PlaceSgp4Peak(const Sgp4PeakModel& orbit, const EarthFixedState& aosState,
                   const EarthFixedState& losState, long* evaluations, PrecisePass* pass) {
    const PeakLooks looks(orbit, evaluations);
    const Sgp4& model = looks.Model();
    // The ends' looks come from the crossings' own states: no evaluation.
    LookState aosLook, losLook;
    const RatedSample aos = looks.Rated(pass->aos, aosState, &aosLook);
    const RatedSample los = looks.Rated(pass->los, losState, &losLook);
    pass->aosAzimuth = aosLook.azimuth;
    pass->losAzimuth = losLook.azimuth;
    // Whole seconds on a grid of the day: the same pass found from another first sample
    // (a search resumed by a gate) has AOS and LOS a fraction of a millisecond apart, and
    // must still be sampled, and so peak, at the same times. Near the Earth the rates show
    // each peak's side, so the orbit's fraction alone spaces them; a deep-space orbit's
    // peaks are found from the values, at least kPeakSamples intervals a pass.
    const double period = 2.0 * std::numbers::pi / model.MeanMotion() / 1440.0;  // days
    const double longest = model.DeepSpace() ? (pass->los - pass->aos) / kPeakSamples : period;
    const double fraction = !model.DeepSpace() && orbit.elements.eccentricity < kCircular
                                ? kCircularPeakFraction
                                : kPeakOrbitFraction;
    const double spacing =
        std::max(1.0, std::floor(std::min(fraction * period, longest) / kSecond)) * kSecond;
    // A single-peaked pass: two evaluations straddling the peak place it (events/Sgp4Tca), and
    // the look there is the highest.
    if (!model.DeepSpace() && fraction == kCircularPeakFraction &&
        pass->los - pass->aos < spacing) {
        const Sgp4TcaOrbit tcaOrbit{orbit.site, orbit.zenith,
                                    [&](double t) { return looks.State(t); }};
        if (const std::optional<double> tca =
                StraddledTca(tcaOrbit, pass->aos, aosState, pass->los, losState)) {
            const LookState highest = looks.Look(*tca);
            pass->tca = *tca;
            pass->maxElevation = highest.elevation;
            pass->tcaAzimuth = highest.azimuth;
            pass->tcaSatelliteKm = looks.TemeAt(pass->tca);
            // The cap's argument above: one peak, which the straddle closed round.
            pass->onePeak = true;
            return;
        }
    }
    // The samples' looks, kept for the values' search (a straddled pass needs none).
    std::vector<std::pair<RatedSample, LookState>> seen{{aos, aosLook}};
    const auto rated = [&](double t) {
        LookState look;
        const RatedSample r = looks.Rated(t, looks.State(t), &look);
        seen.emplace_back(r, look);
        return r;
    };
    std::vector<RatedSample> samples{aos};
    for (double t = (std::floor(pass->aos / spacing) + 1.0) * spacing;
         t < pass->los - 0.5 * spacing; t += spacing) {
        samples.push_back(rated(t));
    }
    samples.push_back(los);
    seen.emplace_back(los, losLook);
    std::vector<double> times, values;
    for (const auto& [sample, look] : seen) {
        times.push_back(sample.t);
        values.push_back(look.elevation);
    }
    // SGP4's near-Earth velocity is its position's derivative to millimetres a second, so
    // the rate's zero is the peak to a millisecond; the deep-space terms' is not, and on a
    // high orbit's flat peak that moves it by seconds.
    if (!model.DeepSpace()) {
        const std::optional<RatedSample> best = HighestByRate(rated, samples, true);
        if (best && PlacePeak(seen, best->t, pass)) {
            pass->tcaSatelliteKm = looks.TemeAt(pass->tca);
            return;
        }
    }
    // The values alone, each local maximum narrowed by Brent's method.
    pass->tca = HighestPoint([&](double t) { return looks.Look(t).elevation; }, times, values);
    const LookState highest = looks.Look(pass->tca);
    pass->maxElevation = highest.elevation;
    pass->tcaAzimuth = highest.azimuth;
    pass->tcaSatelliteKm = looks.TemeAt(pass->tca);
}

}  // namespace tav
