#include "export/ElementAge.h"

#include <cmath>

#include "orbit/Calendar.h"

namespace tav {

double ElementAgeDays(const ElementSet& set, double utcDayNumber) {
    return utcDayNumber - DayNumberFromEpoch(set.epoch);
}

std::optional<std::string> ElementAgeWarning(const SatelliteTable& table, const PassFilter& filter,
                                             double startUtc, double maxAgeDays,
                                             const std::string& trackPattern) {
    if (maxAgeDays <= 0.0) return std::nullopt;
    int listed = 0, stale = 0;
    double nearest = 0.0, farthest = 0.0, oldestEpoch = 0.0;
    std::string oldestName;
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable || !SatelliteSelected(filter, set)) continue;
        if (!trackPattern.empty() && !MatchesPattern(trackPattern, set.satName)) continue;
        ++listed;
        const double distance = std::fabs(ElementAgeDays(set, startUtc));
        if (distance <= maxAgeDays) continue;
        const double epoch = DayNumberFromEpoch(set.epoch);
        if (stale == 0 || distance < nearest) nearest = distance;
        if (stale == 0 || distance > farthest) farthest = distance;
        if (stale == 0 || epoch < oldestEpoch) {
            oldestEpoch = epoch;
            oldestName = set.satName;
        }
        ++stale;
    }
    if (stale == 0) return std::nullopt;
    const long low = static_cast<long>(std::floor(nearest));
    const long high = static_cast<long>(std::floor(farthest));
    std::string text = "tav-list: " + std::to_string(stale) + " of " + std::to_string(listed) +
                       (stale == 1 ? " element set is " : " element sets are ") +
                       std::to_string(low);
    if (high != low) text += " to " + std::to_string(high);
    text += " days from the start (oldest: " + oldestName +
            "); their passes can be far off: get current elements";
    return text;
}

}  // namespace tav
