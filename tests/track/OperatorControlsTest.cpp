// The operator's switches on hamlib's dummy rotator and radio through the
// real daemons: a disengaged radio is sent nothing, a rotator not tracking
// goes where the manual keys say and not after the pass, and the reconnect
// key reaches both devices at once in the middle of their back-off.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "station/StationServers.h"
#include "support/TempDir.h"
#include "track/StationControl.h"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

// A model whose passes the rotator walks: the plan needs only a track.
class Overhead : public TrackModel {
public:
    SatelliteLook LookAt(int, DayNumber) const override { return {}; }
    SkyAt SkyOf(int, DayNumber) const override { return {}; }
    std::vector<PrecisePass> Passes(DayNumber, DayNumber) const override { return {}; }
    std::vector<TrackPoint> Track(const PrecisePass&, double) const override {
        std::vector<TrackPoint> track;
        for (double az : {100.0, 110.0, 120.0, 130.0}) {
            TrackPoint point;
            point.azimuth = az;
            point.elevation = 30.0;
            track.push_back(point);
        }
        return track;
    }
};

// Up in its pass at 110/30, with a frequency for the radio.
StationTarget InThePass() {
    StationTarget target;
    target.valid = target.hasPass = target.up = true;
    target.satellite = "TEST";
    target.pass.aos = 18000.5;
    target.pass.los = 18000.51;
    target.now = UtcInstant{1807704300.0};
    target.azimuth = 110.0;
    target.elevation = 30.0;
    target.rangeRateKmS = -5.0;
    target.nominalDownlinkMHz = 435.8;  // heard at 435.807268 MHz
    return target;
}

std::string LogText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows the target a simulated second at a time until done() or 20 s.
template <typename Done>
bool FollowUntil(StationControl& station, StationTarget& target, Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        station.Follow(target);
        if (done()) return true;
        target.now = Later(target.now, 1.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

struct Station {
    TempDir dir;
    std::filesystem::path logPath = dir.path() / "log.csv";
    std::unique_ptr<CommandLog> log;
    Overhead model;
    StationSetup setup;

    Station(const std::string& rotator, const std::string& radio) {
        std::string problem;
        log = CommandLog::Open(logPath.string(), &problem);
        EXPECT_TRUE(log) << problem;
        if (!rotator.empty())
            setup.options.rotator = DaemonEndpoint(rotator, kNetRotatorModel, kRotctldPort);
        if (!radio.empty())
            setup.options.radio = DaemonEndpoint(radio, kNetRadioModel, kRigctldPort);
        setup.model = &model;
        setup.log = log.get();
    }
};

TEST(OperatorControls, ADisengagedRadioIsSentNothingUntilItIsEngaged) {
    Daemon rigctld(TAV_RIGCTLD, FreePort());
    Station s("", rigctld.HostPort());
    StationControl station(s.setup);
    station.ToggleRadio();
    StationTarget target = InThePass();
    // Long enough for an engaged radio to be tuned several times over.
    const auto until = Clock::now() + std::chrono::seconds(3);
    FollowUntil(station, target, [&] { return Clock::now() > until; });
    EXPECT_EQ(LogText(s.logPath).find(",radio,"), std::string::npos) << LogText(s.logPath);
    EXPECT_NE(station.StatusLines().at(1).find("Radio   off"), std::string::npos);

    station.ToggleRadio();
    ASSERT_TRUE(FollowUntil(station, target, [&] {
        return LogText(s.logPath).find(",radio,F 4358072") != std::string::npos;
    })) << LogText(s.logPath);
}

TEST(OperatorControls, WithTrackingOffTheManualKeysPointTheRotator) {
    Daemon rotctld(TAV_ROTCTLD, FreePort());
    Station s(rotctld.HostPort(), "");
    StationControl station(s.setup);
    StationTarget target = InThePass();
    // Tracking: the pass's azimuth goes out, and the keys are refused.
    ASSERT_TRUE(FollowUntil(station, target, [&] {
        return LogText(s.logPath).find(",rotator,P 110.00 30.00,RPRT 0") != std::string::npos;
    })) << LogText(s.logPath);
    station.Nudge(10.0, 0.0);
    EXPECT_NE(station.StatusLines().at(0).find("manual pointing is off"), std::string::npos);

    station.ToggleRotatorTracking();
    EXPECT_NE(station.StatusLines().at(0).find("Rotator on  manual"), std::string::npos)
        << station.StatusLines().at(0);
    // From where it was sent, in steps, kept within 0 to 90 degrees of elevation.
    station.Nudge(-30.0, 0.0);
    station.Nudge(-30.0, 0.0);
    for (int i = 0; i < 8; ++i) station.Nudge(0.0, 10.0);
    target.azimuth = 120.0;  // the pass goes on without the rotator
    ASSERT_TRUE(FollowUntil(station, target, [&] {
        return LogText(s.logPath).find(",rotator,P 50.00 90.00,RPRT 0") != std::string::npos;
    })) << LogText(s.logPath);
    // Left there while the pass moves on.
    const auto until = Clock::now() + std::chrono::seconds(2);
    FollowUntil(station, target, [&] { return Clock::now() > until; });
    const std::string log = LogText(s.logPath);
    EXPECT_EQ(log.find(",rotator,P 120.00"), std::string::npos) << log;
    EXPECT_EQ(log.find(",rotator,P 80.00 30.00"), std::string::npos) << "one command, not each key";

    // Tracking again, it takes up the pass.
    station.ToggleRotatorTracking();
    ASSERT_TRUE(FollowUntil(station, target, [&] {
        return LogText(s.logPath).find(",rotator,P 120.00 30.00,RPRT 0") != std::string::npos;
    })) << LogText(s.logPath);
}

// The seconds left before the link's next attempt of its own, from "retry in N s"; -1: none.
int RetryIn(const std::string& line) {
    const std::size_t at = line.find("retry in ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 9);
}

TEST(OperatorControls, TheReconnectKeyReachesBothDevicesAtOnceInTheirBackOff) {
    const int rotatorPort = FreePort();
    int radioPort = FreePort();
    while (radioPort == rotatorPort) radioPort = FreePort();
    Station s("127.0.0.1:" + std::to_string(rotatorPort), "127.0.0.1:" + std::to_string(radioPort));
    StationControl station(s.setup);
    StationTarget target = InThePass();
    // Nothing listens: both back off until the next attempt is seconds away.
    ASSERT_TRUE(FollowUntil(station, target,
                            [&] {
                                const std::vector<std::string> lines = station.StatusLines();
                                return RetryIn(lines[0]) >= 4 && RetryIn(lines[1]) >= 4;
                            }))
        << station.StatusLines()[0] << "\n"
        << station.StatusLines()[1];
    Daemon rotctld(TAV_ROTCTLD, rotatorPort), rigctld(TAV_RIGCTLD, radioPort);
    const std::vector<std::string> before = station.StatusLines();
    const int left = std::min(RetryIn(before[0]), RetryIn(before[1]));
    ASSERT_GE(left, 2) << before[0] << "\n" << before[1];
    const auto asked = Clock::now();
    station.Reconnect();
    const auto connected = [&] {
        const std::vector<std::string> lines = station.StatusLines();
        return lines[0].find("connected") != std::string::npos &&
               lines[1].find("connected") != std::string::npos;
    };
    ASSERT_TRUE(FollowUntil(station, target, connected)) << station.StatusLines()[0] << "\n"
                                                         << station.StatusLines()[1];
    const double took = std::chrono::duration<double>(Clock::now() - asked).count();
    EXPECT_LT(took, left - 1.0) << "the back-off was waited out";
}

}  // namespace
}  // namespace tav
