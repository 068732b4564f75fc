#pragma once
// Pass events from SGP4/SDP4, seen from an observer on the WGS-84 ellipsoid: SGP4's own search
// behind the orbit model interface (events/Sgp4Model). Times
// are UTC DayNumbers, as in model/PassTypes.h, whose PrecisePass they fill.
//
// The search steps from one sample to the next as far as a bound proves the satellite keeps its
// state (events/Sgp4ScanBounds.h), or leaps further and proves the stretch from the sample it
// lands on. Each rise and set is then found to a tenth of a millisecond, and the peak of each
// pass by events/Sgp4Peak.

#include <memory>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/Sgp4ScanBounds.h"
#include "model/PassTypes.h"
#include "sgp4/Frames.h"

namespace tav {

// A set's search stops after this many model evaluations a day of window (a handful of
// thousands is usual for the worst orbits), and says so.
inline constexpr double kEvaluationsPerDay = 200000.0;

struct Sgp4PassSearch {
    std::vector<PrecisePass> passes;  // ordered by AOS, ties in table order
    std::vector<SetNote> notes;       // in table order
};

// Every pass of every predictable set over [startUtc, endUtc]. A set SGP4 refuses at its epoch
// or at the window's start gets a note and no pass; a set that fails inside the window (decays)
// ends its search there: a pass in progress ends at that time (endsAtDecay), and the note says
// when. Passes up at the window's edges are cut there.
Sgp4PassSearch FindSgp4Passes(const SatelliteTable& table, const Observer& observer,
                              double startUtc, double endUtc, long* propagations = nullptr);

// One set's own search, its passes cut by the window's edges.
std::unique_ptr<PassSource> MakeSgp4PassSource(const ElementSet& set, int slot,
                                               const Observer& observer, double startUtc,
                                               double endUtc);
}  // namespace tav
