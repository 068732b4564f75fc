/*
 * Narrows the sets to be searched, keeping their order. ChosenSets goes by what the set is,
 * ReachingSets by how high the model says it can climb from its observer, which spares the search
 * sets that could not pass the elevation filter.
 */
#include "run/SetChoice.h"

#include <optional>

namespace tav {

namespace {

// Below the lowest elevation asked for by more than the model's errors and the shown decimal.
constexpr double kElevationMargin = 0.2;

}  // namespace

std::vector<SearchSet> ChosenSets(const std::vector<SearchSet>& sets, const PassFilter& filter,
                                  const std::string& trackPattern) {
    std::vector<SearchSet> chosen;
    for (const SearchSet& entry : sets) {
        const ElementSet& set = *entry.set;
        if (!set.predictable || !SatelliteSelected(filter, set)) continue;
        // The pattern narrows the filter's choice further; an empty one leaves it as it is.
        if (!trackPattern.empty() && !MatchesPattern(trackPattern, set.satName)) continue;
        chosen.push_back(entry);
    }
    return chosen;
}

std::vector<SearchSet> ChosenSets(const SatelliteTable& table, const PassFilter& filter,
                                  const std::string& trackPattern) {
    return ChosenSets(TableSets(table), filter, trackPattern);
}

std::vector<SearchSet> ReachingSets(const std::vector<SearchSet>& chosen,
                                    const ExportRequest& request, const Observer& observer) {
    if (!request.filter.minElevation) return chosen;
    std::vector<SearchSet> reaching;
    for (const SearchSet& entry : chosen) {
        const std::optional<double> highest = request.context.model->HighestElevation(
            *entry.set, entry.observer ? *entry.observer : observer);
        // A set is dropped only when its bound is clearly too low. With a minimum of 30 degrees
        // the limit is 29.8: a bound of 29.85 stays, to be judged by its real passes, and 29.7
        // goes. A set without a bound stays too.
        if (!highest || *highest >= *request.filter.minElevation - kElevationMargin) {
            reaching.push_back(entry);
        }
    }
    return reaching;
}

}  // namespace tav
