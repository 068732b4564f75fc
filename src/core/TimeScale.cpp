#include "core/TimeScale.h"

#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/NumberText.h"

namespace tav {

namespace {

// Three zero-padded fields with a separator between, the middle one of two digits: a date or a
// clock by digits, as printf cost more than the rest of a csv row.
void AppendFields(std::string& out, int first, int firstWidth, char separator, int middle, int last,
                  int lastWidth) {
    AppendPadded(out, first, firstWidth);
    out += separator;
    AppendPadded(out, middle, 2);
    out += separator;
    AppendPadded(out, last, lastWidth);
}

// "yyyy-mm-ddThh:mm:ss"
void AppendCivil(std::string& out, long long seconds) {
    const CivilTime c = CivilTimeOf(seconds);
    AppendFields(out, c.year, 4, '-', c.month, c.day, 2);
    out += 'T';
    AppendFields(out, c.hour, 2, ':', c.minute, c.second, 2);
}

// "+hh:mm" or "-hh:mm".
void AppendOffset(std::string& out, int minutes) {
    const int magnitude = std::abs(minutes);
    out += minutes < 0 ? '-' : '+';
    AppendPadded(out, magnitude / 60, 2);
    out += ':';
    AppendPadded(out, magnitude % 60, 2);
}

}  // namespace

void AppendIsoUtc(std::string& out, long long unixSeconds) {
    AppendCivil(out, unixSeconds);
    out += 'Z';
}

std::string IsoUtc(long long unixSeconds) {
    std::string text;
    AppendIsoUtc(text, unixSeconds);
    return text;
}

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

void TimeScale::AppendIsoLocal(std::string& out, long long unixSeconds) const {
    const int minutes = OffsetMinutesAt(unixSeconds);
    AppendCivil(out, unixSeconds + 60LL * minutes);
    AppendOffset(out, minutes);
}

std::string TimeScale::IsoLocal(long long unixSeconds) const {
    std::string text;
    AppendIsoLocal(text, unixSeconds);
    return text;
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
    std::string text;
    AppendFields(text, c.day, 2, '-', c.month, c.year, 4);
    return text;
}

std::string ScaleClock(const TimeScale& scale, long long unixSeconds) {
    const CivilTime c = CivilTimeOf(scale.ToWallClock(unixSeconds));
    std::string text;
    AppendFields(text, c.hour, 2, ':', c.minute, c.second, 2);
    return text;
}

}  // namespace tav
