#pragma once
// The one warning tav-list gives about element sets too far from the window
// to predict it: the listing and the exit status stay as they are.

#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/PassStream.h"
#include "export/PassFilters.h"

namespace tav {

// The epoch is a year 00 to 99 and a day 0 to 366: a date the calendar has.
bool EpochIsDate(const ElementSet& set);
// Days from the set's epoch to the instant (negative: the epoch is later); not
// a number when the epoch is no date.
double ElementAgeDays(const ElementSet& set, double utcDayNumber);

// The line for stderr when some of the listed sets (predictable, selected by
// the filter's satellites and, for a track, matching its pattern) are more
// than maxAgeDays from startUtc, and one more for sets whose epoch is no date;
// none when all are within, or maxAgeDays is 0.
std::optional<std::string> ElementAgeWarning(const SatelliteTable& table, const PassFilter& filter,
                                             double startUtc, double maxAgeDays,
                                             const std::string& trackPattern = "");
// The same over sets of any number.
std::optional<std::string> ElementAgeWarning(const std::vector<SearchSet>& sets,
                                             const PassFilter& filter, double startUtc,
                                             double maxAgeDays,
                                             const std::string& trackPattern = "");

}  // namespace tav
