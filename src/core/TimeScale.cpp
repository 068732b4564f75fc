#include "core/TimeScale.h"

#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tav {

namespace {

std::string FormatCivil(long long seconds) {
    const CivilTime c = CivilTimeOf(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

}  // namespace

std::string IsoUtc(long long unixSeconds) { return FormatCivil(unixSeconds) + "Z"; }

TimeScale TimeScale::FixedHours(int hours) {
    TimeScale scale;
    scale.offsetMinutes = hours * 60;
    return scale;
}

std::optional<TimeScale> TimeScale::Zone(const std::string& name) {
    TimeScale scale;
    try {
        scale.zone = date::locate_zone(name);
    } catch (const std::runtime_error&) {
        // Unknown names and a missing database both end here.
        return std::nullopt;
    }
    scale.zoneName = name;
    return scale;
}

int TimeScale::OffsetMinutesAt(long long unixSeconds) const {
    if (!zone) return offsetMinutes;
    const date::sys_seconds at{std::chrono::seconds(unixSeconds)};
    const date::sys_info info = zone->get_info(at);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.offset).count());
}

std::string TimeScale::IsoLocal(long long unixSeconds) const {
    const int minutes = OffsetMinutesAt(unixSeconds);
    const int magnitude = std::abs(minutes);
    char offset[16];
    std::snprintf(offset, sizeof offset, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return FormatCivil(unixSeconds + 60LL * minutes) + offset;
}

long long TimeScale::FromWallClock(long long wallSeconds) const {
    if (!zone) return wallSeconds - 60LL * offsetMinutes;
    const date::local_seconds wall{std::chrono::seconds(wallSeconds)};
    // The offset before a change serves all three cases: a unique time, the first of a
    // repeated hour, and a skipped time, which then lands after the change.
    const date::local_info info = zone->get_info(wall);
    return wallSeconds - info.first.offset.count();
}

std::string TimeScale::OffsetName(int minutes) {
    if (minutes == 0) return "UTC";
    const int magnitude = std::abs(minutes);
    char text[16];
    if (magnitude % 60 == 0) {
        std::snprintf(text, sizeof text, "UTC%c%d", minutes < 0 ? '-' : '+', magnitude / 60);
    } else {
        std::snprintf(text, sizeof text, "UTC%c%d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
    }
    return text;
}

std::string TimeScale::Name() const { return zone ? zoneName : OffsetName(offsetMinutes); }

std::string ScaleDate(const TimeScale& scale, long long unixSeconds) {
    const CivilTime c = CivilTimeOf(scale.ToWallClock(unixSeconds));
    char text[80];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", c.day, c.month, c.year);
    return text;
}

std::string ScaleClock(const TimeScale& scale, long long unixSeconds) {
    const CivilTime c = CivilTimeOf(scale.ToWallClock(unixSeconds));
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    return text;
}

}  // namespace tav
