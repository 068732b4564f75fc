// The models as tav-track asks them: the look angles, range and rate of
// their pass tracks, and a sub-satellite point and height that agree with
// them.

#include <gtest/gtest.h>

#include <cmath>

#include "core/CivilCalendar.h"
#include "events/BruteScan.h"
#include "events/ListingModel.h"
#include "events/RealSets.h"
#include "events/Sgp4Model.h"
#include "sgp4/Frames.h"
#include "track/PassTimes.h"
#include "track/TrackModel.h"
#include "track/TrackState.h"

namespace tav {
namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr double kEarthKm = 6378.0;

TEST(TrackModel, SubSatellitePointAndHeightAgreeWithTheLookAngles) {
    const Qth qth{8.9f, 51.9f};
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(RealSetList(), {}, slots);
    ASSERT_GE(slots.size(), 3u);
    const auto model = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(qth));
    const double start = DayNumberFromEpoch(chosen[0].epoch);
    for (int slot : {slots[0], slots[1], slots[2]}) {
        for (double hours = 0.0; hours < 24.0; hours += 1.7) {
            const SatelliteLook l = model->LookAt(slot, DayNumber{start + hours / 24.0});
            // The triangle of the Earth's centre, the observer and the satellite.
            const double lat0 = qth.latitude * kRadians, lon0 = qth.longitude * kRadians;
            const double lat = l.latitude * kRadians, lon = l.longitude * kRadians;
            const double gamma = std::acos(std::sin(lat0) * std::sin(lat) +
                                           std::cos(lat0) * std::cos(lat) * std::cos(lon - lon0));
            const double r = kEarthKm + l.heightKm;
            const double el = l.elevation * kRadians;
            EXPECT_NEAR(r * std::sin(gamma), l.rangeKm * std::cos(el), 1e-6 * r) << slot;
            EXPECT_NEAR(r * std::cos(gamma) - kEarthKm, l.rangeKm * std::sin(el), 1e-6 * r) << slot;
            // The bearing of the sub-satellite point is the azimuth.
            const double bearing =
                std::atan2(std::sin(lon - lon0) * std::cos(lat),
                           std::cos(lat0) * std::sin(lat) -
                               std::sin(lat0) * std::cos(lat) * std::cos(lon - lon0)) /
                kRadians;
            const double difference = std::remainder(bearing - l.azimuth, 360.0);
            // The model turns its angles with its own pi, 3.1415928: a few millionths of a degree.
            EXPECT_NEAR(difference, 0.0, 1e-4) << slot << " at " << hours << " h";
            EXPECT_GE(l.longitude, 0.0);
            EXPECT_LT(l.longitude, 360.0);
        }
    }
}

TEST(TrackModel, ValuesAtAnInstantAreThoseOfThePassTrack) {
    const Qth qth{8.9f, 51.9f};
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(RealSetList(), {}, slots);
    const double start = DayNumberFromEpoch(chosen[0].epoch);
    for (const auto& model : {MakeTrackModel(chosen, ListingModelKind(), ObserverAt(qth)),
                              MakeTrackModel(chosen, Sgp4ModelKind(), ObserverAt(qth, 300.0))}) {
        const std::vector<PrecisePass> passes =
            model->Passes(DayNumber{start}, DayNumber{start + 0.5});
        ASSERT_FALSE(passes.empty());
        for (const PrecisePass& pass : passes) {
            for (const TrackPoint& point : model->Track(pass, 30.0)) {
                const SatelliteLook l = model->LookAt(pass.slot, TimeOf(point));
                EXPECT_DOUBLE_EQ(l.azimuth, point.azimuth);
                EXPECT_DOUBLE_EQ(l.elevation, point.elevation);
                EXPECT_DOUBLE_EQ(l.rangeKm, point.rangeKm);
                EXPECT_NEAR(l.rangeRateKmS, point.rangeRateKmS, 1e-12);
            }
        }
    }
}

TEST(TrackModel, Sgp4SubSatellitePointAndHeightLieAtTheRange) {
    const Qth qth{8.9f, 51.9f};
    const double altitudeM = 300.0;
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(RealSetList(), {}, slots);
    const auto model = MakeTrackModel(chosen, Sgp4ModelKind(), ObserverAt(qth, altitudeM));
    const Observer observer{qth.latitude, qth.longitude, altitudeM};
    const Vec3 site = ObserverPosition(observer);
    const double start = DayNumberFromEpoch(chosen[0].epoch);
    for (int slot : {slots[0], slots[1], slots[2]}) {
        for (double hours = 0.0; hours < 24.0; hours += 1.7) {
            const SatelliteLook l = model->LookAt(slot, DayNumber{start + hours / 24.0});
            // The point that far above the ellipsoid is the satellite: range away from the site.
            const Vec3 r = ObserverPosition({l.latitude, l.longitude, l.heightKm * 1000.0});
            EXPECT_NEAR(std::hypot(r.x - site.x, r.y - site.y, r.z - site.z), l.rangeKm, 1e-6)
                << slot << " at " << hours << " h";
            EXPECT_GT(l.heightKm, 150.0);
            EXPECT_GE(l.longitude, 0.0);
            EXPECT_LT(l.longitude, 360.0);
        }
    }
}

TEST(TrackModel, OnlyTheChosenSatellitesArePassed) {
    std::vector<int> slots;
    const TrackSets table = RealSetList();
    const std::string name = table[1].satName;
    const TrackSets chosen = ChosenSets(table, {name}, slots);
    ASSERT_EQ(slots, std::vector<int>{2});
    const auto model = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(Qth{8.9f, 51.9f}));
    const double start = DayNumberFromEpoch(table[1].epoch);
    const std::vector<PrecisePass> passes = model->Passes(DayNumber{start}, DayNumber{start + 2.0});
    ASSERT_FALSE(passes.empty());
    for (const PrecisePass& pass : passes) EXPECT_EQ(pass.slot, 2);
}

TEST(TrackModel, LightAndSunAreThoseOfThePassSky) {
    // THOR AGENA D R/B leaves the shadow during its pass of 2018-01-20 over 8.9 E 51.9 N:
    // tav-list --track gives umbra at 17:22:20 and sunlit at 17:27:00, the Sun 13.7 and 14.4
    // degrees below the horizon.
    const Qth qth{8.9f, 51.9f};
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(RealSetList(), {"THOR AGENA D R/B"}, slots);
    ASSERT_EQ(slots.size(), 1u);
    const ElementSet& set = SetOfSlot(chosen, slots[0]);
    struct Case {
        long long unixSeconds;
        Illumination light;
        double sunElevationDeg;
    };
    const Case cases[] = {{1516468940, Illumination::Umbra, -13.7},
                          {1516469220, Illumination::Sunlit, -14.4}};
    const auto sgp4 = MakeTrackModel(chosen, Sgp4ModelKind(), ObserverAt(qth, 0.0));
    const auto listing = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(qth));
    const PassGeometryAt sgp4Sky = Sgp4ModelKind().Make(set, ObserverAt(qth))->Sky();
    const PassGeometryAt listingSky = ListingModelKind().Make(set, ObserverAt(qth))->Sky();
    for (const Case& c : cases) {
        const double utc = DayNumberFromUnixSeconds(c.unixSeconds);
        const SkyAt sky = sgp4->SkyOf(slots[0], DayNumber{utc});
        EXPECT_EQ(sky.light, c.light) << c.unixSeconds;
        EXPECT_NEAR(sky.sunElevationDeg, c.sunElevationDeg, 0.05) << c.unixSeconds;
        // Each model's light is the pass sky's for the same model, to the last bit.
        EXPECT_EQ(sky.sunElevationDeg, SkyAtTime(sgp4Sky, utc).sunElevationDeg);
        const SkyAt listed = listing->SkyOf(slots[0], DayNumber{utc});
        EXPECT_EQ(listed.light, SkyAtTime(listingSky, utc).light) << c.unixSeconds;
        EXPECT_EQ(listed.sunElevationDeg, SkyAtTime(listingSky, utc).sunElevationDeg);
        // And what the screen and --once are handed.
        BoardEntry entry;
        entry.slot = slots[0];
        EXPECT_EQ(
            SatelliteAt(*sgp4, chosen, entry, UtcInstant{static_cast<double>(c.unixSeconds)}, {})
                .sky.light,
            c.light);
    }
}

TEST(TrackModel, BehindAMaskThePassesAreTheWindowsAboveIt) {
    // A tower at azimuth 110 splits ISS's pass of 2018-01-20 21:29 in two; DUCHIFAT-1's of
    // 21:36, 2.5 degrees high, never clears the 8 degrees of the rest of the horizon.
    const HorizonMask tower({{0, 8}, {100, 8}, {110, 70}, {120, 8}, {250, 20}, {300, 8}});
    const Observer observer = ObserverAt(Qth{8.9f, 51.9f}, 100.0);
    std::vector<int> slots;
    const TrackSets chosen =
        ChosenSets(RealSetList("real_tle_50.txt"), {"ISS*", "DUCHIFAT-1"}, slots);
    ASSERT_EQ(slots.size(), 2u);
    const auto masked = MakeTrackModel(chosen, Sgp4ModelKind(), observer, tower);
    const auto flat = MakeTrackModel(chosen, Sgp4ModelKind(), observer);
    const double start = DayNumberFromUnixSeconds(1516482000), end = start + 1.0 / 24.0;
    ASSERT_EQ(flat->Passes(DayNumber{start}, DayNumber{end}).size(), 2u);
    const std::vector<PrecisePass> windows = masked->Passes(DayNumber{start}, DayNumber{end});
    std::vector<BrutePass> scanned;
    for (int slot : slots) {
        // Above the mask: the flat model's look against the mask at each second.
        const auto above = [&](double utc) -> std::optional<double> {
            const SatelliteLook look = flat->LookAt(slot, DayNumber{utc});
            return look.elevation - tower.ElevationAt(look.azimuth);
        };
        for (const BrutePass& pass : BruteScan(above, start, end)) scanned.push_back(pass);
    }
    ASSERT_EQ(scanned.size(), 2u);
    ASSERT_EQ(windows.size(), 2u);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(SetOfSlot(chosen, windows[i].slot).satName.substr(0, 3), "ISS");
        // The scan's AOS and LOS are the first seconds up and down again.
        EXPECT_NEAR(windows[i].aos, scanned[i].aos - 0.5 / 86400.0, 0.51 / 86400.0) << i;
        EXPECT_NEAR(windows[i].los, scanned[i].los - 0.5 / 86400.0, 0.51 / 86400.0) << i;
    }
}

}  // namespace
}  // namespace tav
