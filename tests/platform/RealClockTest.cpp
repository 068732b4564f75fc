#include <gtest/gtest.h>
#include <poll.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "platform/RealClock.h"

namespace tav {
namespace {

TEST(RealClock, TheWaitForTheNextSecondEndsJustInsideIt) {
    for (const std::int32_t nanosecond :
         {0, 1, 999'999, 1'000'000, 499'999'999, 999'000'000, 999'999'999}) {
        const std::int64_t wait = MsToNextSecond({5, nanosecond});
        const std::int64_t end = nanosecond + wait * 1'000'000;
        EXPECT_GE(end, 1'000'000'000) << nanosecond;  // never before the new second
        EXPECT_LT(end, 1'001'000'000) << nanosecond;  // and within a millisecond of it
    }
}

// Sets TZ for the test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

// The PC clock is the true UTC moved by the offset asked for, whatever zone
// the machine is in: the same second gives the same reading under any TZ.
TEST(RealClock, ThePcClockIsUtcPlusTheOffsetInAnyZone) {
    struct Case {
        std::int64_t second;
        int aheadHours;
        std::vector<int> rtc;  // century, year, month, day, hour, minute, second
    };
    const Case cases[] = {
        {946684799, 0, {19, 99, 12, 31, 23, 59, 59}},
        {946684799, 1, {20, 0, 1, 1, 0, 59, 59}},    // across a new year and century
        {951782400, -5, {20, 0, 2, 28, 19, 0, 0}},   // 29 February 2000 00:00 UTC
        {951868799, 12, {20, 0, 3, 1, 11, 59, 59}},  // 29 February 2000 23:59:59 UTC
        {1516449600, 0, {20, 18, 1, 20, 12, 0, 0}},
    };
    for (const char* zoneName : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5", "NZST-12"}) {
        TimeZone zone(zoneName);
        for (const Case& c : cases) {
            const RtcReading rtc = RtcAt(c.second + c.aheadHours * 3600);
            EXPECT_EQ((std::vector<int>{rtc.century, rtc.year, rtc.month, rtc.day, rtc.hour,
                                        rtc.minute, rtc.second}),
                      c.rtc)
                << zoneName << " " << c.second << " " << c.aheadHours;
        }
    }
}

class ClockPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::ClockSeconds;
};

// What the terminal's key wait does: sleep until the next second, then look
// for the tick. The tick's second and the time read must be the new one at
// once, not a few milliseconds later.
TEST(RealClock, AWaitForTheNextSecondWakesToItsTickAndTime) {
    ClockPlatform platform;
    for (int round = 0; round < 3; ++round) {
        const ClockInstant before = ReadRealClock();
        poll(nullptr, 0, MsToNextSecond(before));
        const std::int64_t tick = platform.ClockSeconds();
        const RtcReading rtc = platform.ReadRtc(0);
        EXPECT_GT(tick, before.second) << "round " << round;
        EXPECT_TRUE(rtc.second == RtcAt(tick).second || rtc.second == RtcAt(tick + 1).second)
            << rtc.second << " read in second " << tick;
    }
}

}  // namespace
}  // namespace tav
