#pragma once
// The stations of a run of tav-list as the precise run takes them, and the bound on a run of
// several.

#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "companion/StationsFile.h"
#include "events/PassStream.h"
#include "export/ExportContext.h"

namespace tav {

// The stations with their place as the search takes it and their horizon.
std::vector<RunStation> RunStationsOf(const std::vector<Station>& stations);

// Why a run of several stations cannot hold a search of each chosen set from each station
// (its memory would grow with thousands of stations); "" when it can, or the run has one.
std::string StationSearchesProblem(const BatchOptions& options, const std::vector<SearchSet>& sets,
                                   const std::vector<Station>& stations);

}  // namespace tav
