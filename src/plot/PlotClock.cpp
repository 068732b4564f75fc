/*
 * Turns an instant into label text: the clock's function shifts it, and gmtime_r breaks the
 * shifted count down as if it were UTC, so the host's own time zone plays no part.
 */
#include "plot/PlotClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace tav {

namespace {

std::tm WallParts(const PlotClock& clock, double unixSeconds) {
    // Rounding comes before the shift and the breakdown, so 12:34:59.6 reads 12:35 even where the
    // seconds are not shown.
    const std::time_t wall =
        static_cast<std::time_t>(clock.toWall(static_cast<long long>(std::llround(unixSeconds))));
    std::tm parts{};
    ::gmtime_r(&wall, &parts);
    return parts;
}

}  // namespace

std::string ClockText(const PlotClock& clock, double unixSeconds, bool seconds) {
    const std::tm parts = WallParts(clock, unixSeconds);
    char text[16];
    if (seconds) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min,
                      parts.tm_sec);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", parts.tm_hour, parts.tm_min);
    }
    return text;
}

std::string DateText(const PlotClock& clock, double unixSeconds) {
    const std::tm parts = WallParts(clock, unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday);
    return text;
}

}  // namespace tav
