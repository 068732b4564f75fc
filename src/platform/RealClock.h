#pragma once
// The PC clock, read from one precise source for the timer's second, the wait
// for the next second and the time shown. std::time() will not do: it is
// served from a coarse clock that still gives the old second for a few
// milliseconds after a new one began, so a wait that ends on the second
// would find no tick and the clock would lag a whole second.

#include <cstdint>

#include "platform/Platform.h"

namespace tav {

struct ClockInstant {
    std::int64_t second = 0;      // since 1 January 1970 00:00 UTC
    std::int32_t nanosecond = 0;  // into that second
};

// The system's real-time clock, to the nanosecond.
ClockInstant ReadRealClock();

// Milliseconds from now until a moment in the next second (1 to 1000): a
// wait of that long never ends before the second has changed.
int MsToNextSecond(const ClockInstant& now);
int MsToNextSecond();

// The date and time of day of a count of seconds since 1 January 1970 00:00,
// with no time zone applied: the emulated PC clock is read as the true UTC
// moved by whole hours, whatever zone the machine is in.
RtcReading RtcAt(std::int64_t second);

}  // namespace tav
