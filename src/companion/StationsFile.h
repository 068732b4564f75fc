#pragma once
// The stations file: one named station a line,
//
//   # name   location                 altitude  horizon
//   home     lat=51.9 lon=8.9         alt=100   mask=0:5,90:12,180:3,270:8
//   club     locator=JO41kv           alt=250
//
// A name (letters, digits, '-', '_', '.') and then key=value fields: lat= and
// lon= (degrees, north and east positive, south and west negative) or
// locator= (a 2-, 4- or 6-character Maidenhead locator), alt= (metres,
// default 0) and mask= (azimuth:elevation points in degrees, comma-separated,
// joined by straight lines in azimuth). '#' starts a comment. Unknown keys, a
// key given twice and a name used twice are errors.
//
// Found at $XDG_CONFIG_HOME/tav/stations, else ~/.config/tav/stations.

#include <string>
#include <string_view>
#include <vector>

#include "events/HorizonMask.h"

namespace tav {

struct Station {
    std::string name;
    double latitudeDeg = 0.0;   // north positive
    double longitudeDeg = 0.0;  // east positive, -180 to 180
    double altitudeM = 0.0;
    std::string locator;          // as written, or the six characters of lat/lon
    std::vector<MaskPoint> mask;  // as written; empty without mask=

    // The station's horizon: its mask, or flat at minElevationDeg without one.
    HorizonMask Horizon(double minElevationDeg) const;
};

struct StationsFile {
    std::vector<Station> stations;  // in the file's order
    // "FILE:LINE: what is wrong" (or "FILE: why it cannot be read"); "" when
    // the file is sound. A file with an error gives no stations.
    std::string error;
};

// The text of a file named fileName (for the messages).
StationsFile ParseStations(std::string_view text, const std::string& fileName);
StationsFile ReadStationsFile(const std::string& path);

// Where the file is looked for: xdgConfigHome (when set and absolute) or
// home + "/.config", then "/tav/stations"; "" when neither is known.
std::string StationsFilePath(const char* xdgConfigHome, const char* home);
// The same from the environment.
std::string DefaultStationsFilePath();

// The station of that name (exact letters), or nothing.
const Station* FindStation(const std::vector<Station>& stations, std::string_view name);

}  // namespace tav
