// The rotator behind a station's horizon mask: it waits where the satellite will rise over the
// mask, not where it rises over the flat horizon, and turns to follow only once it is above.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "events/MaskedWindows.h"
#include "station/StationServers.h"
#include "track/PassTimes.h"
#include "track/StationControl.h"
#include "track/TrackState.h"

namespace tav {
namespace {

constexpr UtcInstant kAos{1807704000.0};
constexpr double kPassSeconds = 600.0;

// A pass rising in the east and setting in the west through the south, 0.3 degree of azimuth a
// second, up to 60 degrees at its middle.
class EastToWest : public TrackModel {
public:
    SatelliteLook LookAt(int, DayNumber at) const override {
        const double t = std::clamp(SecondsBetween(Aos(), at), 0.0, kPassSeconds);
        SatelliteLook look;
        look.azimuth = 90.0 + 0.3 * t;
        look.elevation = 60.0 * (1.0 - std::fabs(t - 300.0) / 300.0);
        look.rangeKm = 1000.0;
        return look;
    }
    SkyAt SkyOf(int, DayNumber) const override { return {}; }
    std::vector<PrecisePass> Passes(DayNumber, DayNumber) const override { return {Pass()}; }
    std::vector<TrackPoint> Track(const PrecisePass& pass, double step) const override {
        std::vector<TrackPoint> track;
        for (double t = pass.aos; t <= pass.los + 1e-9; t += step / 86400.0) {
            const SatelliteLook look = LookAt(1, DayNumber{t});
            TrackPoint point;
            point.time = t;
            point.azimuth = look.azimuth;
            point.elevation = look.elevation;
            point.rangeKm = look.rangeKm;
            track.push_back(point);
        }
        return track;
    }
    static DayNumber Aos() { return DayNumberOf(kAos); }
    static PrecisePass Pass() {
        PrecisePass pass;
        pass.slot = 1;
        pass.aos = Aos().days;
        pass.los = DayNumberOf(Later(kAos, kPassSeconds)).days;
        pass.tca = DayNumberOf(Later(kAos, 300.0)).days;
        pass.aosAzimuth = 90.0;
        pass.maxElevation = 60.0;
        return pass;
    }
};

// A hill in the east, 20 degrees high at 90 and falling to 0 at 180: the satellite clears it
// 75 s after its AOS, at azimuth 112.5 where the hill is 15 degrees high.
HorizonMask EastHill() { return HorizonMask({{0, 0}, {90, 20}, {180, 0}, {270, 0}}); }

// The window of the pass above the hill, as the track model hands it to the station.
PrecisePass EastHillWindow(const EastToWest& model) {
    const LookFunction look = [&model](double utc) {
        return TrackPointOf(model.LookAt(1, DayNumber{utc}), utc);
    };
    const std::vector<PrecisePass> windows =
        MaskedWindows(EastToWest::Pass(), look, EastHill(), 12.0);
    return windows.empty() ? PrecisePass{} : windows.front();
}

TEST(MaskedRotator, WaitsAtTheRiseOverTheMaskAndFollowsAboveIt) {
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    const EastToWest model;
    StationSetup setup;
    setup.options.rotator = DaemonEndpoint(rotctld.HostPort(), kNetRotatorModel, kRotctldPort);
    setup.model = &model;
    setup.mask = EastHill();
    StationControl station(setup);
    const PrecisePass window = EastHillWindow(model);
    ASSERT_NEAR(SecondsBetween(EastToWest::Aos(), AosOf(window)), 75.0, 0.01);
    // Until the line says the position wanted: the daemon answers on its own time.
    const auto commanded = [&](double secondsAfterAos, const std::string& want) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string line;
        for (double t = secondsAfterAos; std::chrono::steady_clock::now() < deadline; t += 0.01) {
            StationTarget target;
            target.valid = target.hasPass = true;
            target.satellite = "EAST";
            target.pass = window;
            target.now = Later(kAos, t);
            target.up = AosOf(window) <= DayNumberOf(target.now);
            target.aos = Later(kAos, 75.0);
            target.los = Later(kAos, kPassSeconds);
            const SatelliteLook look = model.LookAt(1, DayNumberOf(target.now));
            target.azimuth = look.azimuth;
            target.elevation = look.elevation;
            station.Follow(target);
            line = station.StatusLines().at(0);
            if (line.find(want) != std::string::npos) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return line;
    };
    // Two minutes before the pass's rise over the flat horizon, the wait is for the rise over
    // the hill.
    std::string line = commanded(-120.0, "waiting for AOS 12:01:15");
    EXPECT_NE(line.find("waiting for AOS 12:01:15"), std::string::npos) << line;
    // Up over the flat horizon (az 99, el 6) but behind the hill: waiting at the rise over it,
    // the height of the hill there.
    line = commanded(30.0, "set 112.5/15.0");
    EXPECT_NE(line.find("set 112.5/15.0"), std::string::npos) << line;
    // Above the hill: following.
    line = commanded(100.0, "set 120.0/20.0");
    EXPECT_NE(line.find("set 120.0/20.0"), std::string::npos) << line;
}

}  // namespace
}  // namespace tav
