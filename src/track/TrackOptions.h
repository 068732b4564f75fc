#pragma once
// The command line of tav-track: tav-list's location, zone and satellite
// options where they mean the same, and those of following a pass live.

#include <optional>
#include <string>
#include <vector>

#include "core/Observer.h"
#include "core/UtcTime.h"
#include "events/OrbitModels.h"
#include "track/TrackStationOptions.h"

namespace tav {

enum class OnceFormat { Text, Json };

struct TrackOptions {
    // Where from: --qth, --locator or a station's place when located, else ZEVIRI.SQF's; its
    // height from --altitude or the station (above the ellipsoid: SGP4 only). A place typed
    // or read keeps the settings' single precision, so the digits shown are the same.
    Observer observer;
    bool located = false;
    std::string stationName;   // --station: the stations file's location and altitude
    std::string stationsFile;  // --stations; empty: the one found without it
    const OrbitModelKind* model = OrbitModelNamed("sgp4");
    std::optional<std::string> timeZone;  // --tz; none: the system's zone
    std::vector<std::string> satellites;  // none: every satellite of the file
    std::optional<double> downlinkMHz, uplinkMHz;
    bool inverting = false;
    // --transmitters; empty: TRANSMIT.JSN in the data folder when there is one.
    std::string transmitterFile;
    // --magnitudes; empty: SATMAG.TXT in the data folder when there is one.
    std::string magnitudeFile;
    std::optional<double> toneHz;  // --tone, CTCSS on the uplink
    int rateHz = 1;
    std::optional<UtcInstant> at;  // --at, a whole second
    int speed = 1;
    bool once = false;
    OnceFormat format = OnceFormat::Text;
    std::string logFile;       // empty: no command log
    bool bell = false;         // at AOS and LOS of the followed satellite
    std::string onAos, onLos;  // shell command lines run then; empty: none
    double maxAgeDays = 14.0;  // elements further from the clock are shown stale; 0: never
    StationOptions station;
    std::string elementFile;
    bool help = false;
    bool version = false;
};

struct TrackParse {
    bool ok = false;
    std::string error;  // one line
    TrackOptions options;
};

TrackParse ParseTrackOptions(const std::vector<std::string>& args);
const char* TrackUsage();
const char* TrackUsageHint();

}  // namespace tav
