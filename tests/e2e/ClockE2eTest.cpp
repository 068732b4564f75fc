// The real tav in a terminal: the main menu's clock, sampled for some seconds,
// shows the PC clock's current second and steps by one second at a time.

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

constexpr int kDay = 86400;

struct Instant {
    std::int64_t seconds;
    std::int64_t nanoseconds;
};

Instant Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {static_cast<std::int64_t>(now.tv_sec), static_cast<std::int64_t>(now.tv_nsec)};
}

std::int64_t MsBetween(const Instant& from, const Instant& to) {
    return (to.seconds - from.seconds) * 1000 + (to.nanoseconds - from.nanoseconds) / 1000000;
}

// What the clock should show at the time t, as seconds of the day: the true
// UTC, moved by the settings' offset in local mode (whole hours, so only the
// hour moves), whatever the machine's zone.
int Expected(std::int64_t t, int hoursAheadOfUtc) {
    const time_t when = static_cast<time_t>(t);
    tm utc{};
    gmtime_r(&when, &utc);
    const int hour = ((utc.tm_hour + hoursAheadOfUtc) % 24 + 24) % 24;
    return hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
}

// The clock of row 4 as seconds of the day, -1 when it is not there.
int Shown(const std::string& row) {
    std::smatch match;
    if (!std::regex_search(row, match, std::regex("(\\d\\d):(\\d\\d):(\\d\\d) [UL]"))) return -1;
    return std::stoi(match[1]) * 3600 + std::stoi(match[2]) * 60 + std::stoi(match[3]);
}

// The hours the clock shows ahead of UTC for these settings: the offset
// (line 5) when line 6 is exactly "L", nothing in UTC mode.
int HoursAheadOf(const std::string& settings) {
    std::vector<std::string> lines;
    std::istringstream in(settings);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 6) return 0;
    return lines[5] == "L" ? std::stoi(lines[4]) : 0;
}

TEST(ClockE2e, MainMenuClockShowsTheCurrentSecondEverySecond) {
    TempDir dir;
    const std::string settings = dir.ReadFile(std::string(TAV_SOURCE_DIR) + "/demo/ZEVIRI.SQF");
    ASSERT_FALSE(settings.empty());
    const int offset = HoursAheadOf(settings);
    dir.WriteFile("ZEVIRI.SQF", settings);
    // A zone far from the demo's offset of 1: the clock must not follow it.
    Tmux tmux(std::string("env TZ=NZST-12 ") + TAV_BINARY, dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 15)) << tmux.Capture();
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", 15)) << tmux.Capture();

    // A capture that took longer than this says little about which second
    // was on the screen: it is left out rather than judged.
    constexpr std::int64_t kSlowCaptureMs = 250;
    constexpr int kSeconds = 8;
    int kept = 0, slow = 0, current = 0;
    // The values seen in turn, each with the PC times it was surely on the
    // screen between (the end of its first capture, the start of its last);
    // a value first seen after a left-out capture may follow any other.
    struct Run {
        int shown;
        Instant from, to;
        bool afterGap;
    };
    std::vector<Run> runs;
    bool gap = false;
    std::string firstMiss;
    const Instant start = Now();
    while (MsBetween(start, Now()) < kSeconds * 1000) {
        const Instant before = Now();
        const std::string row = tmux.Row(4);
        const Instant after = Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (MsBetween(before, after) > kSlowCaptureMs) {
            ++slow;
            gap = true;
            continue;
        }
        ++kept;
        const int shown = Shown(row);
        // The screen may have changed at any point of the capture: the second
        // at either end of it is the current one.
        if (shown == Expected(before.seconds, offset) || shown == Expected(after.seconds, offset)) {
            ++current;
        } else if (firstMiss.empty()) {
            firstMiss = "'" + row + "' at " + std::to_string(Expected(before.seconds, offset)) +
                        " s of the day";
        }
        if (shown < 0) continue;
        if (runs.empty() || runs.back().shown != shown) {
            runs.push_back({shown, after, before, gap});
        } else {
            runs.back().to = before;
        }
        gap = false;
    }
    std::printf("clock samples: %d kept, %d slow, %d current, %zu distinct values\n", kept, slow,
                current, runs.size());

    ASSERT_GE(kept, 40) << slow << " captures were slower than " << kSlowCaptureMs << " ms";
    // Only a capture that starts in the few milliseconds between a new
    // second and its showing may miss it; a clock that lags a second misses
    // nearly every one.
    EXPECT_GE(current * 100, kept * 90)
        << current << " of " << kept << " samples showed the current second; first miss "
        << firstMiss;
    EXPECT_GE(runs.size(), static_cast<std::size_t>(kSeconds - 1));
    // A second shown twice stays on the screen for two; one and a half
    // leaves room for a late tick on a busy machine.
    std::string faults;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string value = std::to_string(runs[i].shown);
        if (MsBetween(runs[i].from, runs[i].to) >= 1500) faults += " " + value + " repeated;";
        if (i == 0 || runs[i].afterGap) continue;
        const int step = ((runs[i].shown - runs[i - 1].shown) % kDay + kDay) % kDay;
        if (step != 1) faults += " " + std::to_string(runs[i - 1].shown) + "->" + value + ";";
    }
    EXPECT_EQ(faults, "") << "seconds of the day skipped or repeated";

    tmux.SendKeys("3");
    EXPECT_TRUE(tmux.WaitForExit(15)) << tmux.Capture();
}

}  // namespace
}  // namespace tav
