#pragma once
// The sets a precise run searches: those its filters choose, in the file's order.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/PassStream.h"
#include "run/RunRequest.h"

namespace tav {

// The predictable sets the filter's satellites (and a track's pattern, when
// not empty) choose, in the table's order: the only sets searched.
std::vector<SearchSet> ChosenSets(const SatelliteTable& table, const PassFilter& filter,
                                  const std::string& trackPattern = "");
// The same choice among sets of any number.
std::vector<SearchSet> ChosenSets(const std::vector<SearchSet>& sets, const PassFilter& filter,
                                  const std::string& trackPattern = "");

// Of the chosen sets, those that can climb to the lowest maximum elevation asked for (every
// set where the model has no bound on its elevation), each seen from its own observer when it
// has one.
std::vector<SearchSet> ReachingSets(const std::vector<SearchSet>& chosen,
                                    const ExportRequest& request, const Observer& observer);

}  // namespace tav
