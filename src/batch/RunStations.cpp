/*
 * Converts stations into the form the pass search takes and refuses a run whose searches would be
 * too many to hold. The two functions are independent, and the order of the stations is kept.
 */
#include "batch/RunStations.h"

#include <cstddef>

#include "companion/StationChoice.h"
#include "run/SetChoice.h"

namespace tav {

namespace {

// The searches a run of several stations holds at most: a station and a set each.
constexpr std::size_t kMostStationSearches = 1000000;

}  // namespace

std::vector<RunStation> RunStationsOf(const std::vector<Station>& stations) {
    std::vector<RunStation> run;
    for (const Station& station : stations) {
        run.push_back({station.name, station.locator, StationQth(station), station.altitudeM,
                       station.Horizon(0.0)});
    }
    return run;
}

std::string StationSearchesProblem(const BatchOptions& options, const std::vector<SearchSet>& sets,
                                   const std::vector<Station>& stations) {
    // Only a run of several stations that is not shared is bounded.
    if (!SeveralStations(options) || options.shared || stations.empty()) return "";
    const std::size_t chosen = ChosenSets(sets, options.filter).size();
    // The limit itself is allowed: 200 stations x 5000 sets make 1000000 and pass, while 5001 sets
    // make 1000200 and are refused.
    if (chosen * stations.size() <= kMostStationSearches) return "";
    return std::to_string(stations.size()) + " stations x " + std::to_string(chosen) +
           " sets are more than " + std::to_string(kMostStationSearches) +
           " searches in one run; choose fewer with --station or --satellite";
}

}  // namespace tav
