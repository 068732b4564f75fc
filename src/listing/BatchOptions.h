#pragma once
// The command line of tav-list: what "Create Lists" asks in its dialog, given
// as options so that a script or a cron job can make the same file listing.

#include <optional>
#include <string>
#include <vector>

#include "core/Qth.h"
#include "listing/ListingRun.h"

namespace tav {

struct BatchOptions {
    std::optional<StartChoice> start;  // none: now, in listing time
    int days = 1;
    int hours = 0;
    std::optional<Qth> qth;               // --qth or --locator
    std::optional<std::string> timeMode;  // "U" (--utc) or "L" (--local)
    std::optional<int> offsetHours;       // --offset
    std::string outputFile;               // empty: standard output
    std::string elementFile;
    bool help = false;
};

struct BatchParse {
    bool ok = false;
    std::string error;  // what was wrong, for the usage text
    BatchOptions options;
};

BatchParse ParseBatchOptions(const std::vector<std::string>& args);
const char* BatchUsage();

// "DD-MM-YYYY hh:mm:ss" with the dialog's ranges.
std::optional<StartChoice> ParseStartText(const std::string& text);

}  // namespace tav
