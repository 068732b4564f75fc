#pragma once
// The clock a picture labels its times in: the listing's time scale, given
// as a function so that a zone's daylight saving applies to every label.

#include <functional>
#include <string>

namespace tav {

struct PlotClock {
    // Unix seconds to the wall clock's seconds since 1970 (UTC: unchanged).
    std::function<long long(long long)> toWall = [](long long seconds) { return seconds; };
    std::string name = "UTC";  // "UTC", "UTC+1", "Europe/Berlin"
};

// "hh:mm", or "hh:mm:ss" with seconds, of the instant rounded to the second.
std::string ClockText(const PlotClock& clock, double unixSeconds, bool seconds);
// "YYYY-MM-DD" of the instant on the wall clock.
std::string DateText(const PlotClock& clock, double unixSeconds);

}  // namespace tav
