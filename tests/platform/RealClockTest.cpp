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

TEST(RealClock, ReadsTheLocalTimeOfDayAndDate) {
    struct Case {
        const char* zone;
        std::int64_t second;
        std::vector<int> rtc;  // century, year, month, day, hour, minute, second
    };
    const Case cases[] = {
        {"UTC0", 946684799, {19, 99, 12, 31, 23, 59, 59}},
        {"CET-1", 946684799, {20, 0, 1, 1, 0, 59, 59}},
        {"EST5", 951782400, {20, 0, 2, 28, 19, 0, 0}},  // 29 February 2000 00:00 UTC
        {"UTC0", 1516449600, {20, 18, 1, 20, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        TimeZone zone(c.zone);
        const RtcReading rtc = LocalRtcAt(c.second);
        EXPECT_EQ((std::vector<int>{rtc.century, rtc.year, rtc.month, rtc.day, rtc.hour, rtc.minute,
                                    rtc.second}),
                  c.rtc)
            << c.zone << " " << c.second;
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
        const RtcReading rtc = platform.ReadRtc();
        EXPECT_GT(tick, before.second) << "round " << round;
        EXPECT_TRUE(rtc.second == LocalRtcAt(tick).second ||
                    rtc.second == LocalRtcAt(tick + 1).second)
            << rtc.second << " read in second " << tick;
    }
}

}  // namespace
}  // namespace tav
