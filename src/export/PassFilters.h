#pragma once
// tav-list's choice of passes: a lowest maximum elevation, satellites by name
// pattern or catalogue number, and a time of day for the AOS. The same rules
// serve the listing's rows and the precise passes.

#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"

namespace tav {

// Minutes of the day, first and last both included; first > last runs over midnight.
struct DayWindow {
    int firstMinute = 0;
    int lastMinute = 0;
};

// "HH:MM-HH:MM", 00:00 to 23:59 each.
std::optional<DayWindow> ParseDayWindow(const std::string& text);
bool InDayWindow(const DayWindow& window, int minuteOfDay);

// Shell-style: '*' any run of characters, '?' one; letters in either case.
bool MatchesPattern(const std::string& pattern, const std::string& text);

struct PassFilter {
    std::optional<double> minElevation;
    std::vector<std::string> satellites;  // none: every satellite
    std::optional<DayWindow> between;     // AOS time of day, listing time

    bool Empty() const { return !minElevation && satellites.empty() && !between; }
};

// The name matches one of the patterns, or a pattern is the catalogue number.
bool SatelliteSelected(const PassFilter& filter, const ElementSet& set);
bool PassSelected(const PassFilter& filter, const ElementSet& set, double maxElevation,
                  int aosMinuteOfDay);

}  // namespace tav
