/*
 * Converts real time to the tracking clock's and back into real waiting times; callers pass in the
 * real reading, so several answers can rest on one instant.
 */
#include "track/TrackClock.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace tav {

TrackClock::TrackClock(double realStart, double simulatedStart, int speed)
    : simulated(true), realStart(realStart), simulatedStart(simulatedStart), speed(speed) {}

double TrackClock::Now(double realNow) const {
    if (!simulated) return realNow;
    return simulatedStart + (realNow - realStart) * speed;
}

double TrackClock::RealUntil(double realNow, double target) const {
    return std::max(0.0, (target - Now(realNow)) / speed);
}

double TrackClock::RealUntilNextSecond(double realNow, double minimum) const {
    const double now = Now(realNow);
    // A reading a hair below a whole second would wake again at once.
    const double next = std::floor(now + 1e-6) + 1.0;
    // At speed 10 a reading of 100.25 is 0.75 simulated seconds short of 101, which is 0.075 real
    // seconds; a larger minimum wins.
    return std::max(minimum, RealUntil(realNow, next));
}

double RealUnixSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

}  // namespace tav
