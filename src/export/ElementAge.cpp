/*
 * Judges how far element sets lie from a start time and words the warning about it. The epoch
 * check comes first throughout, since an age is worked out only for an epoch that passes it. The
 * warning makes one pass over the sets, sorting the listed ones into stale, undated and near
 * enough, and then builds up to two lines from the counts.
 */
#include "export/ElementAge.h"

#include <cmath>

#include "orbit/Calendar.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"

namespace tav {

bool EpochIsDate(const ElementSet& set) {
    // What is left is year times 1000 plus day of year: 1924045.5 gives 24045.5, so year 24 and
    // day 45.5.
    const double yyddd = set.epoch - 1900000.0;
    // Written as a negated range so that a NaN epoch is refused too.
    if (!(yyddd >= 0.0 && yyddd < 100000.0)) return false;
    const double day = yyddd - 1000.0 * std::floor(yyddd / 1000.0);
    return day < 367.0;
}

double ElementAgeDays(const ElementSet& set, double utcDayNumber) {
    if (!EpochIsDate(set)) return std::nan("");
    return utcDayNumber - DayNumberFromEpoch(set.epoch);
}

std::optional<std::string> ElementAgeWarning(const SatelliteTable& table, const PassFilter& filter,
                                             double startUtc, double maxAgeDays,
                                             const std::string& trackPattern) {
    return ElementAgeWarning(TableSets(table), filter, startUtc, maxAgeDays, trackPattern);
}

std::optional<std::string> ElementAgeWarning(const std::vector<SearchSet>& sets,
                                             const PassFilter& filter, double startUtc,
                                             double maxAgeDays, const std::string& trackPattern) {
    // Zero or less turns off both lines, the one about undated epochs included.
    if (maxAgeDays <= 0.0) return std::nullopt;
    int listed = 0, stale = 0, undated = 0;
    double nearest = 0.0, farthest = 0.0, oldestEpoch = 0.0;
    std::string oldestName, undatedName;
    for (const SearchSet& entry : sets) {
        const ElementSet& set = *entry.set;
        if (!set.predictable || !SatelliteSelected(filter, set)) continue;
        if (!trackPattern.empty() && !MatchesPattern(trackPattern, set.satName)) continue;
        ++listed;
        if (!EpochIsDate(set)) {
            if (undated++ == 0) undatedName = set.satName;
            continue;
        }
        // An epoch after the start counts as much as one before it; a distance of exactly
        // maxAgeDays is still within.
        const double distance = std::fabs(ElementAgeDays(set, startUtc));
        if (distance <= maxAgeDays) continue;
        const double epoch = DayNumberFromEpoch(set.epoch);
        // The first stale set seeds all three extremes, so stale may only be raised after these
        // tests.
        if (stale == 0 || distance < nearest) nearest = distance;
        if (stale == 0 || distance > farthest) farthest = distance;
        // Oldest goes by epoch, not by distance. With a start at day 1000 and epochs at 970 and
        // 1050, the text says 30 to 50 days but names the set of 970.
        if (stale == 0 || epoch < oldestEpoch) {
            oldestEpoch = epoch;
            oldestName = set.satName;
        }
        ++stale;
    }
    if (stale == 0 && undated == 0) return std::nullopt;
    std::string text;
    if (stale > 0) {
        // Both are dates of years 1957 to 2056, so the days fit a long long.
        const long long low = std::llround(std::floor(nearest));
        const long long high = std::llround(std::floor(farthest));
        text = "tav-list: " + std::to_string(stale) + " of " + std::to_string(listed) +
               (stale == 1 ? " element set is " : " element sets are ") + std::to_string(low);
        if (high != low) text += " to " + std::to_string(high);
        text += " days from the start (oldest: " + VisibleText(TextToUtf8(oldestName)) +
                "); their passes can be far off: get current elements";
    }
    if (undated > 0) {
        if (!text.empty()) text += "\n";
        text += "tav-list: " + std::to_string(undated) + " of " + std::to_string(listed) +
                (undated == 1 ? " element set has" : " element sets have") +
                " an epoch that is no date (first: " + VisibleText(TextToUtf8(undatedName)) +
                "); their passes cannot be trusted";
    }
    return text;
}

}  // namespace tav
