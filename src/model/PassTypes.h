#pragma once
// What every orbit model's pass search gives: a pass, why a set has none, a
// search one pass at a time, and the rows of a pass's track. Times are UTC
// DayNumbers: days since 1 January 1978 00:00 UTC.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sky/InertialVector.h"

namespace tav {

struct PrecisePass {
    int slot = 0;  // the set's slot in the table
    double aos = 0.0, tca = 0.0, los = 0.0;
    double aosAzimuth = 0.0, tcaAzimuth = 0.0, losAzimuth = 0.0;  // degrees, 0 to 360
    double maxElevation = 0.0;                                    // degrees, at tca
    double durationSeconds = 0.0;
    // Up at the window's start or end. A model's own search then cuts the pass there (aos or
    // los is the edge); SetPassSearch gives the whole pass.
    bool startsBefore = false;
    bool endsAfter = false;
    // No rise or set within the reach beyond the window (WholePass.h): aos or los is where
    // the search stopped.
    bool noAos = false, noLos = false;
    bool endsAtDecay = false;  // the model gives out (the set decays) while up: los is then
    // The satellite in the model's inertial frame at tca, where the search evaluated the model
    // at that very time: the pass's sky takes it in place of evaluating the model again.
    std::optional<InertialVector> tcaSatelliteKm;
    // The search proved the elevation rises to tca and falls after it: the pass has one peak.
    bool onePeak = false;
};

// Why a set has no passes, or none after a time: reported once on stderr by the caller.
struct SetNote {
    int slot = 0;
    std::string reason;   // "eccentricity out of range", "decayed", ...
    bool atEpoch = true;  // refused at its epoch; otherwise it failed at atUtc
    double atUtc = 0.0;
};

// Which passes a search needs, by their AOS: the AOS itself when a pass that
// rises then is wanted, or a later time before which no wanted pass rises, so
// that the search leaves out the time between.
using AosGate = std::function<double(double aos)>;

// A search's model evaluations by what they were for.
struct SearchEvaluations {
    long scan = 0;       // stepping from one proven stretch to the next
    long crossings = 0;  // narrowing each rise and set, with its azimuth
    long peak = 0;       // the highest point and its look
    long Total() const { return scan + crossings + peak; }
    SearchEvaluations& operator+=(const SearchEvaluations& other) {
        scan += other.scan;
        crossings += other.crossings;
        peak += other.peak;
        return *this;
    }
};

// One set's search over a window, one pass at a time, for any model.
class PassSource {
public:
    virtual ~PassSource() = default;
    virtual std::optional<PrecisePass> Next() = 0;
    virtual SearchEvaluations Evaluations() const = 0;
    long Propagations() const { return Evaluations().Total(); }
    virtual void SetGate(AosGate gate) = 0;
    virtual const std::vector<SetNote>& Notes() const = 0;
};

struct TrackPoint {
    enum class Kind { Step, Aos, Tca, Los };
    Kind kind = Kind::Step;
    double time = 0.0;                      // UTC DayNumber
    double azimuth = 0.0, elevation = 0.0;  // degrees
    double rangeKm = 0.0;                   // from the observer
    double rangeRateKmS = 0.0;              // positive when receding, from the model's velocity
};

// The pass sampled every stepSeconds from AOS to LOS, with rows at AOS, TCA and LOS
// themselves, in time order, each made by point(kind, time). The step rows fall on the whole
// multiples of stepSeconds since midnight UTC of the AOS (10 s: hh:mm:00, hh:mm:10, ...),
// continuing past midnight; a step row that would show the same whole second as the AOS, TCA
// or LOS row is left out; a step of 0 or less gives the AOS, TCA and LOS rows alone. A pass cut
// by the window can have its TCA at its AOS or LOS: both rows are then given, at the same time.
std::vector<TrackPoint> TrackPassPoints(
    const PrecisePass& pass, double stepSeconds,
    const std::function<TrackPoint(TrackPoint::Kind, double)>& point);

}  // namespace tav
