#pragma once
// Pass events solved to the second from the same orbit model the listing
// uses (PropagateSatellite), for tav-list's precise formats and pass tracks.
// Times are UTC DayNumbers: days since 1 January 1978 00:00 UTC.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "events/SearchSite.h"

namespace tav {

struct PrecisePass {
    int slot = 0;  // the set's slot in the table
    double aos = 0.0, tca = 0.0, los = 0.0;
    double aosAzimuth = 0.0, tcaAzimuth = 0.0, losAzimuth = 0.0;  // degrees, 0 to 360
    double maxElevation = 0.0;                                    // degrees, at tca
    double durationSeconds = 0.0;
    // Up at the window's start or end. FindPrecisePasses and FindSgp4Passes then cut the pass
    // there (aos or los is the edge); SetPassSearch gives the whole pass.
    bool startsBefore = false;
    bool endsAfter = false;
    // No rise or set within the reach beyond the window (WholePass.h): aos or los is where
    // the search stopped.
    bool noAos = false, noLos = false;
    bool endsAtDecay = false;  // the model gives out (the set decays) while up: los is then
};

// Why a set has no passes, or none after a time: reported once on stderr by the caller.
struct SetNote {
    int slot = 0;
    std::string reason;   // "eccentricity out of range", "decayed", ...
    bool atEpoch = true;  // refused at its epoch; otherwise it failed at atUtc
    double atUtc = 0.0;
};

// Every pass of every predictable set of the table over [startUtc, endUtc],
// cut by the window's edges, ordered by AOS, ties in table order. AOS and LOS lie within a second
// of the model's crossings of the horizon (in practice within milliseconds), the TCA within 0.01 s
// of the highest point found. The scan skips only time in which the satellite provably cannot rise
// or set (see VisibilityBounds.h); a stretch under half a second whose ends are both down is not
// searched for a pass. For e of 0.98 and more the model's Kepler solver can fail at single
// instants, and no bound covers what it then gives.
std::vector<PrecisePass> FindPrecisePasses(const SatelliteTable& table, const Qth& qth,
                                           double startUtc, double endUtc);
// The same, adding the model evaluations it made to *propagations (for the benchmark), and
// notes of the sets left out to *notes: an orbit inside the Earth or a mean motion no orbit has
// somewhere in the window (refused before the search), or a search that would cost more than
// kListingEvaluationsPerDay a day of window (stopped there, its passes up to then kept).
std::vector<PrecisePass> FindPrecisePasses(const SatelliteTable& table, const Qth& qth,
                                           double startUtc, double endUtc, long* propagations,
                                           std::vector<SetNote>* notes = nullptr);
inline constexpr double kListingEvaluationsPerDay = 200000.0;

// Why the listing model's orbit is no real one somewhere in [startUtc, endUtc]: its mean
// motion (which the decay rate changes linearly) is not positive, or so high that the perigee
// lies inside the Earth; nothing when it is one.
std::optional<std::string> ListingOrbitRefused(const ElementSet& set, double startUtc,
                                               double endUtc);

// Which passes a search needs, by their AOS: the AOS itself when a pass that
// rises then is wanted, or a later time before which no wanted pass rises, so
// that the search leaves out the time between.
using AosGate = std::function<double(double aos)>;

// One set's search as SetPassSearch runs it, for either model.
class PassSource {
public:
    virtual ~PassSource() = default;
    virtual std::optional<PrecisePass> Next() = 0;
    virtual long Propagations() const = 0;
    virtual void SetGate(AosGate gate) = 0;
    virtual const std::vector<SetNote>& Notes() const = 0;
};

// The search of one predictable set over [startUtc, endUtc], one pass at a
// time: the passes FindPrecisePasses (or, for SGP4, FindSgp4Passes) gives for
// the set, in the same order, each cut by the window made whole (WholePass.h).
// It holds only where its scan stands, so a caller can stop at any pass.
class SetPassSearch {
public:
    SetPassSearch(const ElementSet& set, int slot, const SearchSite& site, double startUtc,
                  double endUtc);
    ~SetPassSearch();
    SetPassSearch(SetPassSearch&&) noexcept;
    SetPassSearch& operator=(SetPassSearch&&) noexcept;
    std::optional<PrecisePass> Next();  // none once the window is done
    long Propagations() const;
    // Before the first Next: passes the gate does not want are never found.
    void SetGate(AosGate gate);
    // Why the set was left out, or why its passes end early: filled as the search goes.
    const std::vector<SetNote>& Notes() const;

private:
    std::unique_ptr<PassSource> search_;
};

struct TrackPoint {
    enum class Kind { Step, Aos, Tca, Los };
    Kind kind = Kind::Step;
    double time = 0.0;                      // UTC DayNumber
    double azimuth = 0.0, elevation = 0.0;  // degrees
    double rangeKm = 0.0;                   // from the observer on the model's sphere of 6378 km
    double rangeRateKmS = 0.0;              // positive when receding, from the model's velocity
};

// The pass sampled every stepSeconds from AOS to LOS, with rows at AOS, TCA
// and LOS themselves, in time order. The step rows fall on the whole multiples
// of stepSeconds since midnight UTC of the AOS (10 s: hh:mm:00, hh:mm:10, ...),
// continuing past midnight; a step row that would show the same whole second
// as the AOS, TCA or LOS row is left out; a step of 0
// or less gives the AOS, TCA and LOS rows alone. A pass cut by the window can
// have its TCA at its AOS or LOS: both rows are then given, at the same time.
std::vector<TrackPoint> TrackPass(const ElementSet& set, const Qth& qth, const PrecisePass& pass,
                                  double stepSeconds);

// The rows of a track as TrackPass places them, each made by point(kind, time); any model.
std::vector<TrackPoint> TrackPassPoints(
    const PrecisePass& pass, double stepSeconds,
    const std::function<TrackPoint(TrackPoint::Kind, double)>& point);

}  // namespace tav
