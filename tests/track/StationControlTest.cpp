// What the station does with the followed satellite: the notice before a
// pass that crosses north, for each way the rotator can take it, and the
// park after LOS when no pass follows.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "station/StationServers.h"
#include "support/TempDir.h"
#include "track/StationControl.h"

namespace tav {
namespace {

// A pass from the north-west to the north-east, over north.
class CrossingNorth : public TrackModel {
public:
    SatelliteLook LookAt(int, DayNumber) const override { return {}; }
    SkyAt SkyOf(int, DayNumber) const override { return {}; }
    std::vector<PrecisePass> Passes(DayNumber, DayNumber) const override { return {}; }
    std::vector<TrackPoint> Track(const PrecisePass&, double) const override {
        std::vector<TrackPoint> track;
        for (double az : {300.0, 330.0, 0.0, 30.0, 60.0}) {
            TrackPoint point;
            point.azimuth = az;
            point.elevation = 20.0;
            track.push_back(point);
        }
        return track;
    }
};

TEST(StationControl, SaysBeforeAosThatThePassWillUnwind) {
    struct Case {
        const char* name;
        double azMax;
        bool flip, up;
        bool notice;
    };
    const Case cases[] = {
        {"no overlap, before AOS", 360.0, false, false, true},
        {"no overlap, up", 360.0, false, true, false},
        {"overlap", 450.0, false, false, false},
        {"flip", 360.0, true, false, false},
    };
    const CrossingNorth model;
    for (const Case& c : cases) {
        StationSetup setup;
        // Nothing listens there: the line is the notice and the fault.
        setup.options.rotator = DaemonEndpoint("127.0.0.1:" + std::to_string(FreePort()),
                                               kNetRotatorModel, kRotctldPort);
        setup.options.limits = {c.azMax, c.flip};
        setup.model = &model;
        StationControl station(setup);
        StationTarget target;
        target.valid = target.hasPass = true;
        target.up = c.up;
        target.pass.aos = 18000.5;
        target.pass.los = 18000.51;
        target.now = UtcInstant{c.up ? 1807704300.0 : 1807703000.0};
        station.Follow(target);
        const std::string line = station.StatusLines().at(0);
        EXPECT_EQ(line.find("will unwind at the crossing") != std::string::npos, c.notice)
            << c.name << ": " << line;
    }
}

TEST(StationControl, ParksAfterTheLastPassWithNoneToFollow) {
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    const CrossingNorth model;
    StationSetup setup;
    setup.options.rotator = DaemonEndpoint(rotctld.HostPort(), kNetRotatorModel, kRotctldPort);
    setup.options.park = AzEl{180.0, 10.0};
    setup.model = &model;
    StationControl station(setup);
    StationTarget target;
    target.valid = target.hasPass = target.up = true;
    target.pass.aos = 18000.5;
    target.pass.los = 18000.51;
    target.now = UtcInstant{1807704300.0};  // in the pass (its AOS is 1807704000)
    target.azimuth = 330.0;
    target.elevation = 20.0;
    station.Follow(target);
    // The pass is over and the satellite has no other within the search.
    StationTarget none;
    none.now = UtcInstant{1807705000.0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
        station.Follow(none);
        line = station.StatusLines().at(0);
        if (line.find("set 180.0/10.0") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        none.now = Later(none.now, 1.0);
    }
    EXPECT_NE(line.find("set 180.0/10.0"), std::string::npos) << line;
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The lines once both devices answer, at the widest values they show, and
// after Enter on a satellite not yet up: that one's AOS, not the last one's
// values, and never wider than the screen.
TEST(StationControl, LinesFitTheScreenAndWaitForTheAosOfASatelliteNotUp) {
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort()), rigctld(TAV_RIGCTLD, FreePort());
    const CrossingNorth model;
    StationSetup setup;
    setup.options.rotator = DaemonEndpoint(rotctld.HostPort(), kNetRotatorModel, kRotctldPort);
    setup.options.radio = DaemonEndpoint(rigctld.HostPort(), kNetRadioModel, kRigctldPort);
    setup.downlinkMHz = 1234.56789;
    setup.uplinkMHz = 2401.123456;
    setup.local = *TimeScale::Zone("Europe/Berlin");
    setup.model = &model;
    StationControl station(setup);
    StationTarget up;
    up.valid = up.hasPass = up.up = true;
    up.satellite = "FIRST";
    up.pass.aos = 18000.5;
    up.pass.los = 18000.51;
    up.aos = UtcInstant{1807704000.0};
    up.now = UtcInstant{1807704300.0};
    up.azimuth = 359.9;
    up.elevation = 89.9;
    up.rangeRateKmS = -7.1;
    up.nominalDownlinkMHz = setup.downlinkMHz;
    up.nominalUplinkMHz = setup.uplinkMHz;
    const auto settled = [&](const std::vector<std::string>& lines) {
        return lines[0].find("  at -") == std::string::npos &&
               lines[0].find("  at ") != std::string::npos &&
               lines[1].find("at RX") != std::string::npos;
    };
    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!settled(lines = station.StatusLines()) && std::chrono::steady_clock::now() < deadline) {
        station.Follow(up);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        up.now = Later(up.now, 0.1);
    }
    ASSERT_TRUE(settled(lines)) << lines[0] << "\n" << lines[1];
    EXPECT_NE(lines[0].find("set 359.9/89.9"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("set RX 1234.597128"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" TX 2401."), std::string::npos) << lines[1];

    StationTarget later = up;
    later.satellite = "SECOND";
    later.up = false;
    later.pass.aos = 18000.6;
    later.pass.los = 18000.61;
    later.aos = UtcInstant{1807711200.0};  // 14:00:00 UTC, 16:00:00 in Berlin in summer
    station.Follow(later);
    const std::vector<std::string> waiting = station.StatusLines();
    for (const std::string& line : waiting) {
        EXPECT_NE(line.find("waiting for AOS 16:00:00"), std::string::npos) << line;
        EXPECT_EQ(line.find("set "), std::string::npos) << line;
    }
    for (const std::string& line : lines) EXPECT_LE(line.size(), kStatusWidth) << line;
    for (const std::string& line : waiting) EXPECT_LE(line.size(), kStatusWidth) << line;
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A rotator that answers only after the start: once it reports its range,
// --flip falls back with a warning on the screen and in the log, and no
// command through the pass is refused.
TEST(StationControl, LimitsTheRotatorReportsLaterFallBackBeforeThePass) {
    const TempDir dir;
    const std::filesystem::path logPath = dir.path() / "log.csv";
    std::string problem;
    const std::unique_ptr<CommandLog> log = CommandLog::Open(logPath.string(), &problem);
    ASSERT_TRUE(log) << problem;
    const int port = FreePort();
    const CrossingNorth model;
    StationSetup setup;
    setup.options.rotator =
        DaemonEndpoint("127.0.0.1:" + std::to_string(port), kNetRotatorModel, kRotctldPort);
    setup.options.limits = {360.0, true};
    setup.model = &model;
    setup.log = log.get();
    StationControl station(setup);
    tav::Daemon rotctld(TAV_ROTCTLD, port);
    StationTarget target;
    target.valid = target.hasPass = target.up = true;
    target.pass.aos = 18000.5;
    target.pass.los = 18000.51;
    target.now = UtcInstant{1807704300.0};
    target.elevation = 20.0;
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int sent = 0;
    while (std::chrono::steady_clock::now() < deadline && sent < 6) {
        // The pass over north, a few degrees a tick.
        target.azimuth = std::fmod(300.0 + 3.0 * sent, 360.0);
        station.Follow(target);
        line = station.StatusLines().at(0);
        if (line.find("set -") == std::string::npos &&
            line.find("no --flip (rotator's range)") != std::string::npos)
            ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        target.now = Later(target.now, 1.0);
    }
    EXPECT_NE(line.find("no --flip (rotator's range)"), std::string::npos) << line;
    EXPECT_LE(line.size(), kStatusWidth) << line;
    std::ifstream in(logPath);
    std::string row, all;
    int commands = 0;
    while (std::getline(in, row)) {
        all += row + "\n";
        if (row.find(",rotator,P ") == std::string::npos) continue;
        ++commands;
        EXPECT_NE(row.find(",RPRT 0"), std::string::npos) << row;
    }
    EXPECT_GT(commands, 0) << all;
    EXPECT_NE(all.find(",rotator,\"warning: --flip needs elevation to 180"), std::string::npos)
        << all;
}

}  // namespace
}  // namespace tav
