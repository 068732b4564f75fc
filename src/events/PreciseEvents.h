#pragma once
// Pass events solved to the second from the same orbit model the listing
// uses (PropagateSatellite): the listing model's own search (events/ListingModel
// puts it behind the orbit model interface).
// Times are UTC DayNumbers: days since 1 January 1978 00:00 UTC.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "model/PassTypes.h"

namespace tav {

// Every pass of every predictable set of the table over [startUtc, endUtc],
// cut by the window's edges, ordered by AOS, ties in table order. AOS and LOS lie within a second
// of the model's crossings of the horizon (in practice within milliseconds), the TCA within
// hundredths of a second of the highest point (events/ListingPeak). The scan skips only time in
// which the satellite provably cannot rise or set (see VisibilityBounds.h); a stretch under half a
// second whose ends are both down is not searched for a pass. For e of 0.98 and more the model's
// Kepler solver can fail at single instants, and no bound covers what it then gives.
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

// The listing model's own search of one set over [startUtc, endUtc], its passes cut by the
// window's edges; it holds a reference to set.
std::unique_ptr<PassSource> MakeListingPassSource(const ElementSet& set, int slot, const Qth& qth,
                                                  double startUtc, double endUtc);

}  // namespace tav
