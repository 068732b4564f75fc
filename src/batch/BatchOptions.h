#pragma once
// The command line of tav-list: what "Create Lists" asks in its dialog, given
// as options so that a script or a cron job can make the same file listing,
// and the formats, filters and pass tracks that go beyond it.

#include <optional>
#include <string>
#include <vector>

#include "companion/OptionValues.h"
#include "core/CivilCalendar.h"
#include "core/Qth.h"
#include "export/OutputFormat.h"
#include "export/PassFilters.h"
#include "listing/ListingRun.h"

namespace tav {

struct BatchOptions {
    std::optional<CivilTime> start;  // none: now, in listing time
    bool startIsUtc = false;         // start is UTC (given in ISO 8601), not listing time
    int days = 1;
    int hours = 0;
    std::optional<Qth> qth;               // --qth or --locator
    std::optional<std::string> timeMode;  // "U" (--utc) or "L" (--local)
    std::optional<int> offsetHours;       // --offset
    std::string outputFile;               // empty: standard output
    std::string elementFile;
    bool help = false;
    bool version = false;

    OutputFormat format = OutputFormat::Text;
    TextEncoding encoding = TextEncoding::Auto;
    PassFilter filter;
    std::optional<std::string> timeZone;  // --tz, an IANA name
    double maxAgeDays = 14.0;             // 0: no age warning
    std::optional<std::string> trackPattern;
    int stepSeconds = 10;
    int trackPasses = 1;
    int plots = 100;  // --plots: the html page's sky plots, 0 for all
    std::optional<double> frequencyMHz;
    int jobs = 0;  // threads of the precise search; 0: the machine's cores
    const OrbitModelKind* model = OrbitModelNamed("sgp4");  // precise formats and tracks only
    double altitudeM = 0.0;                                 // the observer's height, SGP4 only
    bool visibleOnly = false;                               // --visible
    bool map = false;                                       // --map
    bool stats = false;                         // --stats: the search's counts and times to stderr
    std::optional<double> twilightDeg;          // --twilight; none: nautical
    std::optional<std::string> magnitudesFile;  // --magnitudes; none: SATMAG.TXT if present
    std::optional<double> maxMagnitude;         // --max-magnitude
    std::optional<std::string>
        transmitterFile;                // --transmitters; none: TRANSMIT.JSN in the data folder
    std::optional<std::string> mode;    // --mode: satellites with a live transmitter of it
    std::string stationsFile;           // --stations; empty: the one found without it
    std::vector<std::string> stations;  // --station, in the order given ('*': every one)
    bool shared = false;                // --shared: the windows the stations share
    std::optional<int> alarmMinutes;    // --alarm, ics only
};

struct BatchParse {
    bool ok = false;
    std::string error;  // what was wrong, one line
    BatchOptions options;
};

// Runs nothing and prints nothing: the whole command line in, the options or
// the reason out.
BatchParse ParseBatchOptions(const std::vector<std::string>& args);
// The --help text, options grouped.
const char* BatchUsage();
// The line that follows an error.
const char* BatchUsageHint();

// Whether the command line names several stations (two --station or more, or '*'): a run of
// each one's passes, or with --shared the windows they share.
bool SeveralStations(const BatchOptions& options);

}  // namespace tav
