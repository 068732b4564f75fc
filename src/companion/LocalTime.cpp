/*
 * Picks the time scale for local times by trying sources in order and taking the first that
 * answers, with UTC as the last resort.
 */
#include "companion/LocalTime.h"

#include <date/tz.h>

#include <stdexcept>

namespace tav {

TimeScale SettingsTimeScale(const Settings& settings) {
    const int hours = ListingOffsetHours(settings);
    return hours == 0 ? TimeScale::Utc() : TimeScale::FixedHours(hours);
}

TimeScale LocalTimeScale(const std::optional<std::string>& timeZone, const Settings* settings) {
    if (timeZone) {
        // A zone name that is not found falls through to the next source instead of failing.
        if (const std::optional<TimeScale> zone = TimeScale::Zone(*timeZone)) return *zone;
    }
    // Given settings always decide, so the system's zone is asked only when the pointer is null.
    if (settings) return SettingsTimeScale(*settings);
    try {
        if (const date::time_zone* zone = date::current_zone()) {
            if (const auto scale = TimeScale::Zone(std::string(zone->name()))) return *scale;
        }
    } catch (const std::runtime_error&) {
        // No zone database or no /etc/localtime: UTC it is.
    }
    return TimeScale::Utc();
}

}  // namespace tav
