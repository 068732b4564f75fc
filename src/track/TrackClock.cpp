/*
 * Converts real time to tracking time and tracking instants back to real waits. Both directions
 * use one linear rule, simulatedStart plus the real seconds since realStart times speed.
 */
#include "track/TrackClock.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace tav {

TrackClock::TrackClock(UtcInstant realStart, UtcInstant simulatedStart, int speed)
    : simulated(true), realStart(realStart), simulatedStart(simulatedStart), speed(speed) {}

UtcInstant TrackClock::Now(UtcInstant realNow) const {
    if (!simulated) return realNow;
    return Later(simulatedStart, SecondsBetween(realStart, realNow) * speed);
}

// At speed 60 a target 30 tracking seconds ahead is 0.5 real seconds away.
double TrackClock::RealUntil(UtcInstant realNow, UtcInstant target) const {
    return std::max(0.0, SecondsBetween(Now(realNow), target) / speed);
}

double TrackClock::RealUntilNextSecond(UtcInstant realNow, double minimumSeconds) const {
    const UtcInstant now = Now(realNow);
    // A reading a hair below a whole second would wake again at once.
    const UtcInstant next{std::floor(now.unixSeconds + 1e-6) + 1.0};
    // At speed 60 a tracking second lasts about 0.017 real seconds, so a minimum of 0.1 takes
    // over.
    return std::max(minimumSeconds, RealUntil(realNow, next));
}

UtcInstant RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9};
}

}  // namespace tav
