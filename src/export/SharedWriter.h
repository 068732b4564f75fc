#pragma once
// tav-list --shared: the windows two or more stations share, in table, csv, json or ics.
//
// csv: satellite,catalog,start_utc,end_utc,duration_s, then for each station NAME in the order
// given NAME_start_azimuth_deg, NAME_start_elevation_deg, NAME_middle_azimuth_deg,
// NAME_middle_elevation_deg, NAME_end_azimuth_deg, NAME_end_elevation_deg,
// NAME_max_elevation_deg and NAME_max_utc.

#include <string>
#include <vector>

#include "core/Qth.h"
#include "events/HorizonMask.h"
#include "events/SharedWindows.h"
#include "export/ExportContext.h"
#include "export/OutputFormat.h"

namespace tav {

// A shared window with the satellite it is of.
struct SharedFacts {
    std::string name;     // UTF-8
    std::string listed;   // as the element file gives it
    std::string catalog;  // digits or empty
    SharedWindow window;
};

// The whole output; stampUnixSeconds is ics's DTSTAMP.
std::string WriteShared(OutputFormat format, const ExportContext& context,
                        const std::vector<RunStation>& stations,
                        const std::vector<SharedFacts>& windows, long long stampUnixSeconds);

}  // namespace tav
