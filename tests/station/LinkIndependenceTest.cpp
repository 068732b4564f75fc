// The two links against loopback servers playing rotctld and rigctld: one
// device's trouble never holds up the other, and a link that fails says so
// once, backs off ever longer and sends only fresh targets when it is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "StationServers.h"
#include "station/CommandLog.h"
#include "station/RadioLink.h"
#include "station/RotatorLink.h"
#include "support/TempDir.h"

namespace tav {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Both links get this fixed day number, a noon, so the tracking time stands still while the tests
// measure real intervals with the steady clock.
double TrackingClock() { return 18000.5; }

DeviceEndpoint RotatorAt(const LineServer& server) {
    return *DaemonEndpoint(server.HostPort(), kNetRotatorModel, kRotctldPort);
}
DeviceEndpoint RadioAt(const LineServer& server) {
    return *DaemonEndpoint(server.HostPort(), kNetRadioModel, kRigctldPort);
}

// rotctld's answers; never: the requests that go unanswered.
std::string RotctldAnswer(const std::string& line, bool answerP = true) {
    // The daemon's state is the one reply here of many lines, closed by "done"; the other replies
    // are a position or a single RPRT line.
    if (line == "\\dump_state")
        return "1\n1\nmin_az=-180.0\nmax_az=450.0\nmin_el=0.0\nmax_el=90.0\ndone\n";
    if (line == "p") return "10.00\n5.00\n";
    // A match at position 0 only, so "P 20.00 5.00" is a move and "p" is not. The empty string
    // stands for silence: the server gets the command but the link gets no reply.
    if (line.rfind("P ", 0) == 0) return answerP ? "RPRT 0\n" : "";
    return "RPRT 0\n";
}

// The reading does not follow what an F command set: "f" and "i" both give the same text, passed
// as a string so that a test can choose a value beyond 32 bits.
std::string RigctldAnswer(const std::string& line, const std::string& frequency = "145800000") {
    if (line == "f" || line == "i") return frequency + "\n";
    return "RPRT 0\n";
}

// The longest time between two lines starting with `prefix` that the server received.
Clock::duration LongestGap(const LineServer& server, const std::string& prefix) {
    // Only gaps between neighbouring arrivals are measured, so silence before the first or after
    // the last line goes unseen. The count check below covers that: with too few lines a short gap
    // would prove nothing.
    std::vector<Clock::time_point> at;
    for (const auto& r : server.Stamped())
        if (r.line.rfind(prefix, 0) == 0) at.push_back(r.at);
    Clock::duration longest{};
    for (size_t i = 1; i < at.size(); ++i) longest = std::max(longest, at[i] - at[i - 1]);
    EXPECT_GT(at.size(), 10u) << prefix;
    return longest;
}

struct Trouble {
    const char* name;
    int radioDelayMs;     // each radio command answered this late
    bool rotatorStalls;   // the rotator's daemon takes the connection and never answers
    // "rotator" selects the P lines; anything else selects the radio's F lines.
    const char* watched;  // the device whose commands must keep flowing
};

class OneDeviceInTrouble : public ::testing::TestWithParam<Trouble> {};

TEST_P(OneDeviceInTrouble, TheOtherKeepsItsTenCommandsASecond) {
    const Trouble t = GetParam();
    LineServer rotctld([&](const std::string& line) {
        return t.rotatorStalls ? std::string() : RotctldAnswer(line);
    });
    LineServer rigctld([&](const std::string& line) {
        // At 150 ms an answer takes longer than the 100 ms between targets, so the slow radio
        // cannot answer each one in time.
        std::this_thread::sleep_for(std::chrono::milliseconds(t.radioDelayMs));
        return RigctldAnswer(line);
    });
    {
        // The links live in an inner scope, so they are gone before the servers' records are read.
        RotatorLink rotator(RotatorAt(rotctld), TrackingClock);
        RadioLink radio(RadioAt(rigctld), TrackingClock);
        const auto end = Clock::now() + 3s;
        for (int i = 0; Clock::now() < end; ++i) {
            // Both targets move every round, by 0.5 degree and 10 Hz, so no round repeats the one
            // before.
            rotator.Point({10.0 + 0.5 * i, 5.0});
            radio.Tune({145800000 + 10 * i, std::nullopt});
            std::this_thread::sleep_for(100ms);
        }
    }
    const bool rotatorWatched = std::string(t.watched) == "rotator";
    // 300 ms is three rounds of the loop, which leaves room for scheduling delays but not for a
    // wait on the other device.
    EXPECT_LT(LongestGap(rotatorWatched ? rotctld : rigctld, rotatorWatched ? "P " : "F "), 300ms);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(StationLink, OneDeviceInTrouble,
                         ::testing::Values(Trouble{"SlowRadio", 150, false, "rotator"},
                                           Trouble{"StalledRotator", 0, true, "radio"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StationLink, ADaemonThatNeverAnswersPStaysStalledAndBacksOffLonger) {
    // State and position are answered and only P is not, so each new connection starts well. The
    // test wants that not to count as recovery.
    LineServer rotctld([](const std::string& line) { return RotctldAnswer(line, false); });
    RotatorLink rotator(RotatorAt(rotctld), TrackingClock);
    bool stalled = false, connectedAfter = false;
    int longestRetry = 0;
    const auto end = Clock::now() + 7s;
    for (int i = 0; Clock::now() < end; ++i) {
        rotator.Point({10.0 + i, 5.0});
        const RotatorStatus s = rotator.Status();
        if (s.state == LinkState::Fault) stalled = true;
        // Connected is allowed before the first fault; after it, a single sighting fails the test.
        if (stalled && s.state == LinkState::Connected) connectedAfter = true;
        // The number starts 9 characters on, the length of "retry in ", and stoi stops at the
        // first character that is not a digit.
        if (const size_t at = s.line.find("retry in "); at != std::string::npos)
            longestRetry = std::max(longestRetry, std::stoi(s.line.substr(at + 9)));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(stalled);
    EXPECT_FALSE(connectedAfter) << rotator.Status().line;
    EXPECT_GE(longestRetry, 2) << rotator.Status().line;
}

TEST(StationLink, AReconnectedRotatorGetsOnlyTheFreshTarget) {
    LineServer rotctld([](const std::string& line) { return RotctldAnswer(line); });
    RotatorLink rotator(RotatorAt(rotctld), TrackingClock);
    auto count = [&](const std::string& line) {
        // One copy is taken, so both iterators belong to the same list while the server goes on
        // receiving.
        const auto lines = rotctld.Lines();
        return std::count(lines.begin(), lines.end(), line);
    };
    auto within = [](auto done) {
        for (const auto end = Clock::now() + 10s; Clock::now() < end;
             std::this_thread::sleep_for(20ms))
            if (done()) return true;
        return false;
    };
    rotator.Point({20.0, 5.0});
    // The first target must have arrived before the drop, or the final count of one could not tell
    // a resend from a late first send.
    ASSERT_TRUE(within([&] { return count("P 20.00 5.00") == 1; }));
    rotctld.Drop();
    ASSERT_TRUE(within([&] { return rotator.Status().state == LinkState::Fault; }));
    // Back once the link has opened the second connection.
    ASSERT_TRUE(within([&] { return count("\\dump_state") == 2; }));
    rotator.Point({23.0, 6.0});
    ASSERT_TRUE(within([&] { return count("P 23.00 6.00") == 1; })) << rotator.Status().line;
    // Checked once the new target is in: an old one sent ahead of it on the new connection would
    // already be counted.
    EXPECT_EQ(count("P 20.00 5.00"), 1);
    // The server records the line before the link has handled its reply, so the state may follow a
    // little later.
    EXPECT_TRUE(within([&] { return rotator.Status().state == LinkState::Connected; }));
}

TEST(StationLink, AReadBackAboveATerahertzKeepsTheRadioLinkUp) {
    LineServer rigctld(
        [](const std::string& line) { return RigctldAnswer(line, "2000000000000"); });
    RadioLink radio(RadioAt(rigctld), TrackingClock);
    radio.Tune({145800000, std::nullopt});
    bool connected = false, faulted = false;
    for (const auto end = Clock::now() + 3s; Clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
        const RadioStatus s = radio.Status();
        connected = connected || s.state == LinkState::Connected;
        // States before the first connection are ignored; after it, any other state is remembered,
        // even if the link recovers.
        faulted = faulted || (connected && s.state != LinkState::Connected);
        EXPECT_FALSE(s.reported) << s.line;
    }
    EXPECT_TRUE(connected);
    EXPECT_FALSE(faulted) << radio.Status().line;
}

TEST(StationLink, TheLogStampsToTheMillisecond) {
    TempDir dir;
    std::string error;
    const std::string path = (dir.path() / "station.csv").string();
    auto log = CommandLog::Open(path, &error);
    ASSERT_TRUE(log) << error;
    // 1.25 seconds as a fraction of a day, which must come out as 01.250; the final 0 is written
    // as "RPRT 0".
    log->Append(18000.5 + 1.25 / 86400.0, "rotator", "P 12.34 5.67", 0);
    // Destroying the log before the file is opened for reading keeps buffered text from being
    // missed.
    log.reset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "time_utc,device,command,reply\n"
              "2027-04-14T12:00:01.250Z,rotator,P 12.34 5.67,RPRT 0\n");
}

}  // namespace
}  // namespace tav
