// What the station does with the followed satellite: the notice before a
// pass that crosses north, for each way the rotator can take it, and the
// park after LOS when no pass follows.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "station/StationServers.h"
#include "track/StationControl.h"

namespace tav {
namespace {

// A pass from the north-west to the north-east, over north.
class CrossingNorth : public TrackModel {
public:
    SatelliteLook LookAt(int, double) const override { return {}; }
    SkyAt SkyOf(int, double) const override { return {}; }
    std::vector<PrecisePass> Passes(double, double) const override { return {}; }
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
        target.utc = c.up ? 1807704300.0 : 1807703000.0;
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
    target.utc = 1807704300.0;  // in the pass (its AOS is 1807704000)
    target.azimuth = 330.0;
    target.elevation = 20.0;
    station.Follow(target);
    // The pass is over and the satellite has no other within the search.
    StationTarget none;
    none.utc = 1807705000.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
        station.Follow(none);
        line = station.StatusLines().at(0);
        if (line.find("set 180.0/10.0") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        none.utc += 1.0;
    }
    EXPECT_NE(line.find("set 180.0/10.0"), std::string::npos) << line;
}

}  // namespace
}  // namespace tav
