/*
 * Reads the real-time clock afresh for each request and turns its count of seconds into a wait or
 * into clock digits; nothing is kept between calls.
 */
#include "platform/RealClock.h"

#include <time.h>

namespace tav {

ClockInstant ReadRealClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {static_cast<std::int64_t>(now.tv_sec), static_cast<std::int32_t>(now.tv_nsec)};
}

// At nanosecond 0 the result is 1000; at 999999999 it is 1000 - 999 = 1, never 0.
int MsToNextSecond(const ClockInstant& now) {
    // The milliseconds gone are rounded down, so the wait is rounded up.
    return 1000 - now.nanosecond / 1000000;
}

int MsToNextSecond() { return MsToNextSecond(ReadRealClock()); }

RtcReading RtcAt(std::int64_t second) {
    const time_t when = static_cast<time_t>(second);
    tm local{};
    gmtime_r(&when, &local);
    RtcReading rtc;
    rtc.hour = local.tm_hour;
    rtc.minute = local.tm_min;
    rtc.second = local.tm_sec;
    // tm_year counts from 1900: 124 gives 2024, so century 20 and year 24.
    const int year = local.tm_year + 1900;
    rtc.century = year / 100;
    rtc.year = year % 100;
    rtc.month = local.tm_mon + 1;
    rtc.day = local.tm_mday;
    return rtc;
}

}  // namespace tav
