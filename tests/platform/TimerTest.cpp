/*
 * Drives a timer through scripted keys and a hand-moved clock, so no test waits for real time. The
 * fixture arms a callback that counts ticks; each test then switches the timer between enabled,
 * held and disabled, and checks when the count moves. Ticks are delivered from inside calls such
 * as WaitKey, InKey, Pause and EnableTimer, so the order of calls decides the result. A last test
 * checks the fake clock's own calendar.
 */
#include <gtest/gtest.h>

#include "support/FakePlatform.h"

namespace tav {
namespace {

class Timer : public ::testing::Test {
protected:
    Timer() {
        platform.ArmTimer([this] { ++ticks; });
    }
    FakePlatform platform;
    int ticks = 0;
};

TEST_F(Timer, EnabledDeliversOneTickPerSecondInsideKeyWaits) {
    platform.EnableTimer();
    platform.PushKeys({FakePlatform::kTick, FakePlatform::kTick, "x"});
    EXPECT_EQ(platform.WaitKey(), "x");
    EXPECT_EQ(ticks, 2);
}

TEST_F(Timer, InKeyDeliversTheDueTickBeforeItPolls) {
    platform.EnableTimer();
    // The first InKey uses up the scripted tick and returns no key, leaving the tick due. The
    // second delivers it and then reads "a".
    platform.PushKeys({FakePlatform::kTick, "a"});
    EXPECT_EQ(platform.InKey(), "");
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(platform.InKey(), "a");
    EXPECT_EQ(ticks, 1);
}

TEST_F(Timer, DisabledDropsTicksAndEnablingBringsNoStaleOne) {
    platform.EnableTimer();
    platform.DisableTimer();
    platform.PushKeys({FakePlatform::kTick, FakePlatform::kTick, "x"});
    EXPECT_EQ(platform.WaitKey(), "x");
    // Enabling must count from the present second; otherwise these five would show up as a tick
    // during the next wait.
    platform.AdvanceClock(5);  // the clock moved on while nobody looked
    platform.EnableTimer();
    platform.PushKeys({"y"});
    EXPECT_EQ(platform.WaitKey(), "y");
    EXPECT_EQ(ticks, 0);
}

TEST_F(Timer, HeldRemembersExactlyOneTickForTheEnable) {
    platform.EnableTimer();
    platform.HoldTimer();
    platform.PushKeys({FakePlatform::kTick, FakePlatform::kTick, FakePlatform::kTick, "x"});
    EXPECT_EQ(platform.WaitKey(), "x");
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(platform.Timer(), TimerState::Held);
    // The three held ticks collapse into one, delivered by this call itself without any key wait.
    // The second enable adds nothing because the remembered tick is spent.
    platform.EnableTimer();
    EXPECT_EQ(ticks, 1);
    platform.EnableTimer();
    EXPECT_EQ(ticks, 1);
}

TEST_F(Timer, DisablingForgetsTheHeldTick) {
    platform.EnableTimer();
    platform.HoldTimer();
    platform.PushKeys({FakePlatform::kTick, "x"});
    platform.WaitKey();
    platform.DisableTimer();
    platform.EnableTimer();
    EXPECT_EQ(ticks, 0);
}

TEST_F(Timer, PauseEndsEarlyOnAKeyThatStaysUnread) {
    platform.EnableTimer();
    platform.Pause(3);
    EXPECT_EQ(ticks, 1);  // the clock moved three seconds: one look, one tick
    platform.PushKeys({"k"});
    platform.Pause(3);
    // Only the first pause is recorded: the second finds "k" waiting and ends at once, leaving the
    // key for InKey.
    EXPECT_EQ(platform.pauses, std::vector<int>{3});
    EXPECT_EQ(platform.KeysLeft(), 1u);
    EXPECT_EQ(platform.InKey(), "k");
}

TEST_F(Timer, AnEmptyScriptEndsTheWaitInsteadOfHanging) {
    // The scripted tick stays queued until a wait reads it, so pushing it before enabling the
    // timer loses nothing.
    platform.PushKeys({FakePlatform::kTick});
    platform.EnableTimer();
    EXPECT_THROW(platform.WaitKey(), FakePlatform::ScriptExhausted);
    EXPECT_EQ(ticks, 1);  // the last tick is still delivered
}

TEST(FakeClock, ReadsTheRtcAcrossDayMonthAndCenturyEnds) {
    struct Case {
        int year, month, day, hour, minute, second, advance;
        RtcReading rtc;  // hour, minute, second, century, year, month, day
    };
    // 2000 is a leap year and 1900 is not, so one second after 28 February 23:59:59 gives the 29th
    // in one and 1 March in the other. The year is split, 2018 being century 20 and year 18, and
    // the advance of -1 steps back over midnight.
    const Case cases[] = {
        {2001, 4, 3, 9, 5, 7, 0, {9, 5, 7, 20, 1, 4, 3}},
        {2000, 2, 28, 23, 59, 59, 1, {0, 0, 0, 20, 0, 2, 29}},
        {1900, 2, 28, 23, 59, 59, 1, {0, 0, 0, 19, 0, 3, 1}},
        {1999, 12, 31, 23, 59, 59, 1, {0, 0, 0, 20, 0, 1, 1}},
        {2018, 1, 20, 0, 0, 0, -1, {23, 59, 59, 20, 18, 1, 19}},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.SetClock(c.year, c.month, c.day, c.hour, c.minute, c.second);
        platform.AdvanceClock(c.advance);
        const RtcReading rtc = platform.ReadRtc(0);
        EXPECT_EQ((std::vector<int>{rtc.century, rtc.year, rtc.month, rtc.day, rtc.hour, rtc.minute,
                                    rtc.second}),
                  (std::vector<int>{c.rtc.century, c.rtc.year, c.rtc.month, c.rtc.day, c.rtc.hour,
                                    c.rtc.minute, c.rtc.second}))
            << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
}  // namespace tav
