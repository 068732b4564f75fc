#pragma once
// The one warning tav-list gives about element sets too far from the window
// to predict it: the listing and the exit status stay as they are.

#include <optional>
#include <string>

#include "core/ElementSet.h"
#include "export/PassFilters.h"

namespace tav {

// Days from the set's epoch to the instant (negative: the epoch is later).
double ElementAgeDays(const ElementSet& set, double utcDayNumber);

// The line for stderr when some of the listed sets (predictable, selected by
// the filter's satellites and, for a track, matching its pattern) are more
// than maxAgeDays from startUtc; none when all are within, or maxAgeDays is 0.
std::optional<std::string> ElementAgeWarning(const SatelliteTable& table, const PassFilter& filter,
                                             double startUtc, double maxAgeDays,
                                             const std::string& trackPattern = "");

}  // namespace tav
