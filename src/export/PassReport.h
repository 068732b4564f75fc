#pragma once
// What tav-list's precise formats say about each pass, worked out once so
// that csv, json, ics and the table agree to the digit.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/PreciseEvents.h"

namespace tav {

struct PassFacts {
    std::string name;                     // UTF-8
    std::string listedName;               // as the element file gives it
    std::string catalog;                  // digits or empty
    long long aos = 0, tca = 0, los = 0;  // Unix seconds, rounded
    long long durationSeconds = 0;
    double maxElevation = 0.0;
    double aosAzimuth = 0.0, tcaAzimuth = 0.0, losAzimuth = 0.0;
    double elementAgeDays = 0.0;  // AOS minus the epoch; not a number when the epoch is no date
    bool startsBefore = false, endsAfter = false;
};

PassFacts DescribePass(const SatelliteTable& table, const PrecisePass& pass);
// The same for the set the pass is of.
PassFacts DescribePass(const ElementSet& set, const PrecisePass& pass);
// "starts-before", "ends-after", in that order.
std::vector<std::string> FlagNames(const PassFacts& facts);

// A number with one decimal; never "-0.0".
std::string OneDecimal(double value);
}  // namespace tav
