#include "events/Sgp4Passes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "events/PassEdges.h"
#include "events/Sgp4Peak.h"
#include "sgp4/Sgp4Set.h"
#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Shortest step: where the proven span is shorter, the search steps this far and looks; only a
// pass shorter than this, rising less than a few metres over the horizon, can hide in it.
constexpr double kMinStepSeconds = 0.5;
// A leap goes this far past the guessed crossing: a share of the way there and some seconds
// (the two-body guess lies within a second or so of the crossing over an approach).
constexpr double kLeapShare = 1.001;
constexpr double kLeapSeconds = 1.0;
// Where no crossing is in sight, the scan steps this many proven spans.
constexpr double kStretch = 1.7;
// A leap is taken only where this share of the guessed crossing's reach covers it.
constexpr double kLeapReachShare = 0.8;
// A rise or set is narrowed to this, in seconds.
constexpr double kCrossingSeconds = 1e-3;
// A failure (decay) inside the window is placed to this, in seconds: far below the printed
// second, so that the time printed does not hang on where the scan happened to sample.
constexpr double kFailureSeconds = 1e-3;

struct Sample {
    double t = 0.0;
    double f = 0.0;     // height over the horizon plane, km
    double rate = 0.0;  // its rate, km/s
    EarthFixedState fixed{};
    Sgp4Error error = Sgp4Error::None;
    ScanPoint point;  // what the bounds keep of it
    bool Up() const { return f > 0.0; }
    bool Valid() const { return error == Sgp4Error::None; }
};

// One set's search, one pass at a time.
class Sgp4Search : public PassSource {
public:
    Sgp4Search(const ElementSet& set, const Observer& observer, int slot, double startUtc,
               double endUtc)
        : slot_(slot),
          start_(startUtc),
          end_(endUtc),
          edges_(slot),
          elements_(Sgp4ElementsOf(set)),
          model_(elements_),
          axes_(SiteAxesOf(observer)),
          site_(ObserverPosition(observer)),
          zenith_(ZenithOf(observer)),
          bounds_(model_.MeanMotion(), elements_.eccentricity, site_, zenith_) {}

    Sgp4Error InitError() const { return model_.InitError(); }

    std::optional<PrecisePass> Next() override {
        if (done_) return std::nullopt;
        if (!started_ && !Start()) return std::nullopt;
        while (now_.t < end_) {
            if (counts_.Total() > budget_) {
                notes_.push_back({slot_, "search stopped: too costly", false, now_.t});
                end_ = now_.t;
                break;
            }
            bool byOrbit = false;
            const double proven = std::max(
                bounds_.ProvenSeconds(now_.f, now_.rate, now_.fixed, true, &byOrbit, &now_.point),
                kMinStepSeconds);
            double seconds = proven;
            const bool leap = !noLeap_ && Leap(proven, byOrbit, &seconds);
            noLeap_ = false;
            Sample next = At(std::min(end_, now_.t + seconds * kSecond));
            if (leap && !LeapHolds(proven, next)) {
                noLeap_ = true;
                continue;
            }
            if (!next.Valid()) {
                next = LastValid(now_, next);
                losState_ = next.fixed;
                notes_.push_back({slot_, Sgp4ErrorText(next.error), false, next.t});
                end_ = now_.t = next.t;
                gaveOut_ = true;
                break;
            }
            if (next.Up() == now_.Up()) {
                now_ = next;
                continue;
            }
            EarthFixedState at;
            const double t = Crossing(now_, next, &at);
            if (leap && !OneCrossing(proven, t, next, at)) {
                noLeap_ = true;
                continue;
            }
            const bool rose = !now_.Up();
            now_ = next;
            (rose ? aosState_ : losState_) = at;
            if (rose) {
                if (const std::optional<double> resume = edges_.Rose(t)) JumpTo(*resume);
            } else if (const std::optional<PrecisePass> pass = edges_.Set(t)) {
                return Finished(*pass);
            }
        }
        done_ = true;
        if (!gaveOut_) losState_ = now_.fixed;
        std::optional<PrecisePass> pass = edges_.Ended(end_, now_.Up());
        if (!pass) return std::nullopt;
        (gaveOut_ ? pass->endsAtDecay : pass->endsAfter) = true;
        return Finished(*pass);
    }

    SearchEvaluations Evaluations() const override { return counts_; }
    void SetGate(AosGate gate) override { edges_.SetGate(std::move(gate)); }
    const std::vector<SetNote>& Notes() const override { return notes_; }

private:
    // Near a rise or set the proven steps shrink as the satellite nears it: the scan leaps past
    // the guessed crossing (on the two-body orbit through the sample) instead, where the rate the
    // satellite would cross with reaches back to the proven span; with no crossing in reach it
    // steps kStretch proven spans, unless the orbit's proof gave the span. Whether a leap holds
    // is proven afterwards (LeapHolds, OneCrossing); one that does not is taken again as a
    // proven step.
    bool Leap(double proven, bool byOrbit, double* seconds) const {
        const std::optional<CrossingGuess> guess =
            bounds_.GuessCrossing(now_.f, now_.rate, now_.fixed);
        if (guess && guess->seconds <= proven) return false;
        if (guess) {
            const double leap = guess->seconds * kLeapShare + kLeapSeconds;
            if (proven + kLeapReachShare * bounds_.CrossingReach(guess->rate) >= leap) {
                *seconds = leap;
                return true;
            }
            if (guess->seconds <= kStretch * proven) return false;
        }
        // No crossing in reach: a longer step, which the sample there proves backwards; an orbit's
        // proof already reaches as far as the next possible rise.
        if (byOrbit) return false;
        *seconds = kStretch * proven;
        return true;
    }

    // A leap that landed in the same state covers the stretch beyond the proven span only when
    // the sample proves it backwards; one that failed is taken again.
    bool LeapHolds(double proven, Sample& next) const {
        if (!next.Valid()) return false;
        if (next.Up() != now_.Up()) return true;
        return bounds_.Proves(proven, (next.t - now_.t) / kSecond, next.f, -next.rate, next.fixed,
                              false, &next.point);
    }

    // The crossing a leap bracketed is the only one between its ends when the rate it crosses
    // with reaches back to the proven span and on to the leap's sample.
    bool OneCrossing(double proven, double t, const Sample& next, const EarthFixedState& at) const {
        const Vec3& v = at.velocity;
        const double reach =
            bounds_.CrossingReach(v.x * zenith_.x + v.y * zenith_.y + v.z * zenith_.z);
        return proven + reach >= (t - now_.t) / kSecond && reach >= (next.t - t) / kSecond;
    }

    // The first sample of the window; false when the set is left out.
    bool Start() {
        started_ = true;
        done_ = true;
        if (InitError() != Sgp4Error::None) {
            notes_.push_back({slot_, Sgp4ErrorText(InitError()), true, 0.0});
            return false;
        }
        if (!(end_ > start_)) return false;
        budget_ = kEvaluationsPerDay * std::max(1.0, end_ - start_);
        now_ = At(start_);
        if (!now_.Valid()) {
            // Gone between the epoch and the window: refused as a whole.
            notes_.push_back({slot_,
                              std::string(Sgp4ErrorText(now_.error)) + " by the window's start",
                              true, start_});
            return false;
        }
        done_ = false;
        aosState_ = now_.fixed;
        if (const std::optional<double> resume = edges_.Began(start_, now_.Up())) JumpTo(*resume);
        return true;
    }

    // The scan goes on at t: every rise before it is unwanted, and so is a pass up at t. A
    // model that gives out there is left for the scan to find, still skipping.
    void JumpTo(double t) {
        const Sample s = At(std::min(t, end_));
        if (s.Valid()) now_ = s;
        edges_.Resumed(now_.Up());
    }

    Sample At(double t) {
        ++*phase_;
        Sample s;
        s.t = t;
        const Sgp4State state = model_.Propagate(MinutesSinceEpoch(elements_, t));
        s.error = state.error;
        if (!s.Valid()) return s;
        const EarthFixedState e = EarthFixedOf(state, t + kDayNumberJulian);
        s.fixed = e;
        const Vec3& r = e.position;
        const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const Vec3& v = state.velocity;
        const double speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (radius > bounds_.RadiusCap() || speed > bounds_.SpeedCap()) {
            s.error = Sgp4Error::NoRealOrbit;
            return s;
        }
        bounds_.Saw(radius, speed);
        s.f =
            (r.x - site_.x) * zenith_.x + (r.y - site_.y) * zenith_.y + (r.z - site_.z) * zenith_.z;
        s.rate = e.velocity.x * zenith_.x + e.velocity.y * zenith_.y + e.velocity.z * zenith_.z;
        return s;
    }

    // The last time (to kFailureSeconds) at which the model still gives a state, between a
    // valid sample and an invalid one; the returned sample carries the failure's reason.
    Sample LastValid(Sample good, Sample bad) {
        const PhaseOf phase(this, counts_.crossings);
        while ((bad.t - good.t) > kFailureSeconds * kSecond) {
            const Sample m = At(0.5 * (good.t + bad.t));
            (m.Valid() ? good : bad) = m;
        }
        good.error = bad.error;
        return good;
    }

    // The zero of f between samples on either side: Newton's step from the end nearer zero (f's
    // rate is SGP4's velocity along the zenith) while it stays inside the bracket, regula falsi
    // (Illinois) where it leaves it; done once Newton's step is below a tenth of a millisecond,
    // or the bracket a millisecond wide. *at is the state there, from the nearer end's (or, in a
    // bracket, between its ends', within a micrometre of the model's own).
    double Crossing(Sample a, Sample b, EarthFixedState* at) {
        const PhaseOf phase(this, counts_.crossings);
        double weightA = a.f, weightB = b.f;
        int side = 0;
        for (int i = 0; i < 60 && (b.t - a.t) > kCrossingSeconds * kSecond; ++i) {
            const Sample& near = std::fabs(a.f) < std::fabs(b.f) ? a : b;
            const double newton = near.rate != 0.0 ? -near.f / near.rate : 1e300;  // seconds
            double t = near.t + newton * kSecond;
            if (std::fabs(newton) < 0.1 * kCrossingSeconds && t >= a.t && t <= b.t) {
                const Vec3& p = near.fixed.position;
                const Vec3& v = near.fixed.velocity;
                *at = {{p.x + v.x * newton, p.y + v.y * newton, p.z + v.z * newton}, v};
                return t;
            }
            const bool inside = t > a.t && t < b.t;
            if (!inside) t = a.t + (b.t - a.t) * weightA / (weightA - weightB);
            if (!(t > a.t && t < b.t)) t = 0.5 * (a.t + b.t);
            const Sample m = At(t);
            if (!m.Valid()) break;
            if (m.Up() == a.Up()) {
                a = m;
                weightA = m.f;
                if (side == -1 && !inside) weightB *= 0.5;
                side = -1;
            } else {
                b = m;
                weightB = m.f;
                if (side == 1 && !inside) weightA *= 0.5;
                side = 1;
            }
        }
        const double fraction = std::clamp(a.f / (a.f - b.f), 0.0, 1.0);
        const auto between = [fraction](const Vec3& p, const Vec3& q) {
            return Vec3{p.x + (q.x - p.x) * fraction, p.y + (q.y - p.y) * fraction,
                        p.z + (q.z - p.z) * fraction};
        };
        *at = {between(a.fixed.position, b.fixed.position),
               between(a.fixed.velocity, b.fixed.velocity)};
        return a.t + (b.t - a.t) * fraction;
    }

    PrecisePass Finished(PrecisePass pass) {
        pass.durationSeconds = (pass.los - pass.aos) * 86400.0;
        PlaceSgp4Peak({model_, elements_, axes_, site_, zenith_}, aosState_, losState_,
                      &counts_.peak, &pass);
        return pass;
    }

    // Evaluations go to the phase the search is in; a scope moves them to another one.
    struct PhaseOf {
        PhaseOf(Sgp4Search* search, long& counter) : search(search), back(search->phase_) {
            search->phase_ = &counter;
        }
        ~PhaseOf() { search->phase_ = back; }
        PhaseOf(const PhaseOf&) = delete;
        PhaseOf& operator=(const PhaseOf&) = delete;
        Sgp4Search* search;
        long* back;
    };

    int slot_;
    double start_, end_;
    SearchEvaluations counts_;
    long* phase_ = &counts_.scan;
    double budget_ = 0.0;
    bool started_ = false, done_ = false;
    bool gaveOut_ = false;  // the model failed inside the window: the search ends there
    PassEdges edges_;
    Sample now_{};
    bool noLeap_ = false;  // the last leap failed: the next step is a proven one
    EarthFixedState aosState_{}, losState_{};  // at the pass's ends, for their looks
    std::vector<SetNote> notes_;
    Sgp4Elements elements_;
    Sgp4 model_;
    SiteAxes axes_;
    Vec3 site_, zenith_;
    Sgp4ScanBounds bounds_;
};

}  // namespace

Sgp4PassSearch FindSgp4Passes(const SatelliteTable& table, const Observer& observer,
                              double startUtc, double endUtc, long* propagations) {
    Sgp4PassSearch result;
    if (!(endUtc > startUtc)) return result;
    for (int slot = 1; slot <= table.satCount && slot < kTableSlots; ++slot) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable) continue;
        Sgp4Search search(set, observer, slot, startUtc, endUtc);
        while (std::optional<PrecisePass> pass = search.Next()) result.passes.push_back(*pass);
        result.notes.insert(result.notes.end(), search.Notes().begin(), search.Notes().end());
        if (propagations != nullptr) *propagations += search.Propagations();
    }
    std::stable_sort(result.passes.begin(), result.passes.end(),
                     [](const PrecisePass& a, const PrecisePass& b) { return a.aos < b.aos; });
    return result;
}

std::unique_ptr<PassSource> MakeSgp4PassSource(const ElementSet& set, int slot,
                                               const Observer& observer, double startUtc,
                                               double endUtc) {
    return std::make_unique<Sgp4Search>(set, observer, slot, startUtc, endUtc);
}

}  // namespace tav
