#pragma once
// The tracking clock: the real time, or a simulated one that starts at --at
// and runs --speed times faster, so that a pass can be rehearsed in seconds.

#include "core/UtcTime.h"

namespace tav {

class TrackClock {
public:
    // Real time.
    TrackClock() = default;
    // Starts at simulatedStart when the real clock reads realStart.
    TrackClock(UtcInstant realStart, UtcInstant simulatedStart, int speed);

    bool Simulated() const { return simulated; }
    int Speed() const { return speed; }
    UtcInstant Now(UtcInstant realNow) const;
    // Real seconds from realNow until the clock reaches its next whole
    // second, never less than minimumSeconds.
    double RealUntilNextSecond(UtcInstant realNow, double minimumSeconds) const;
    // Real seconds from realNow until the clock reads target (0 when past).
    double RealUntil(UtcInstant realNow, UtcInstant target) const;

private:
    bool simulated = false;
    UtcInstant realStart, simulatedStart;
    int speed = 1;
};

// The real clock's reading.
UtcInstant RealNow();

}  // namespace tav
