#pragma once
// What a tav-list run covers before anything is read: the settings with the
// options over them, the window in listing time and in UTC, the time scale of
// the precise outputs and the characters of each output.

#include <string>

#include "batch/BatchOptions.h"
#include "companion/StationsFile.h"
#include "core/Settings.h"
#include "core/TimeScale.h"
#include "listing/ListingRun.h"

namespace tav {

class Channels;

struct RunPlan {
    Settings settings;  // the file's with the options over them
    CivilTime start;    // listing time
    double startUtc = 0.0, endUtc = 0.0;
    TimeScale scale = TimeScale::Utc();
    bool utf8 = false;              // the text listing's rules
    bool utf8Precise = false;       // table and track
    std::vector<Station> stations;  // --station: the first gives the location
};

// A listing-time instant as a start, seconds 00, as the dialog's defaults
// are; and the start as the dialog would have taken it: its date and
// "hh:mm:ss".
CivilTime StartAt(long long wallSeconds);
StartChoice DialogStart(const CivilTime& start);

// Reads ZEVIRI.SQF (when there is one) through files, puts the options (and
// the stations already in plan) over it and fills plan; the usage error, or "" when the run can go
// on.
std::string PrepareRun(Channels& files, const BatchOptions& options, RunPlan& plan);

}  // namespace tav
