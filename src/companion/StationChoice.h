#pragma once
// The stations a command line names (--station NAME, '*' for all) from the stations file it
// names (--stations FILE) or the one found without it.

#include <string>
#include <vector>

#include "companion/StationsFile.h"
#include "core/Qth.h"

namespace tav {

struct StationChoice {
    std::vector<Station> stations;  // in the order named ('*': the file's order)
    std::string error;              // one line; "" when every name was found
};

// file: as --stations gave it, or "" for the file found without it.
StationChoice ChooseStations(const std::string& file, const std::vector<std::string>& names);

// The station's location as the search takes it: degrees east 0 up to 360.
Qth StationQth(const Station& station);

}  // namespace tav
