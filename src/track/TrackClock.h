#pragma once
// The tracking clock: the real time, or a simulated one that starts at --at
// and runs --speed times faster, so that a pass can be rehearsed in seconds.
// Readings are Unix seconds with their fraction.

namespace tav {

class TrackClock {
public:
    // Real time.
    TrackClock() = default;
    // Starts at simulatedStart when the real clock reads realStart.
    TrackClock(double realStart, double simulatedStart, int speed);

    bool Simulated() const { return simulated; }
    int Speed() const { return speed; }
    double Now(double realNow) const;
    // Real seconds from realNow until the clock reaches its next whole
    // second, never less than minimum.
    double RealUntilNextSecond(double realNow, double minimum) const;
    // Real seconds from realNow until the clock reads target (0 when past).
    double RealUntil(double realNow, double target) const;

private:
    bool simulated = false;
    double realStart = 0.0, simulatedStart = 0.0;
    int speed = 1;
};

// The real clock's Unix seconds.
double RealUnixSeconds();

}  // namespace tav
