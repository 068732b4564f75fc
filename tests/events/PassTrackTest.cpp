#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/PreciseEvents.h"
#include "events/RealSets.h"
#include "model/Doppler.h"
#include "orbit/Propagator.h"

namespace tav {
namespace {

using Kind = TrackPoint::Kind;

// The ISS's highest whole pass of 20 January 2018 over central Europe.
struct IssPass : ::testing::Test {
    IssPass() {
        double best = -1.0;
        for (const PrecisePass& p : FindPrecisePasses(TableOf({iss}), kQth, kJan20, kJan20 + 1)) {
            if (!p.startsBefore && !p.endsAfter && p.maxElevation > best) {
                best = p.maxElevation;
                pass = p;
            }
        }
    }
    ElementSet iss = RealSet("ISS (ZARYA)");
    PrecisePass pass;
};

TEST_F(IssPass, RunsFromAosToLosWithTheTcaBetweenTheSteps) {
    ASSERT_GT(pass.maxElevation, 30.0);
    const std::vector<TrackPoint> track = ListingTrack(iss, kQth, pass, 10.0);
    ASSERT_GT(track.size(), 30u);
    EXPECT_EQ(track.front().kind, Kind::Aos);
    EXPECT_EQ(track.front().time, pass.aos);
    EXPECT_EQ(track.back().kind, Kind::Los);
    EXPECT_EQ(track.back().time, pass.los);
    EXPECT_NEAR(track.front().elevation, 0.0, 0.01);
    EXPECT_NEAR(track.back().elevation, 0.0, 0.01);
    // The pass's AOS azimuth comes from the crossing's bracket, the row's from the model at AOS.
    EXPECT_NEAR(track.front().azimuth, pass.aosAzimuth, 1e-6);
    int tcaRows = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        EXPECT_LT(track[i - 1].time, track[i].time) << i;
        if (track[i].kind == Kind::Tca) {
            ++tcaRows;
            EXPECT_EQ(track[i].time, pass.tca);
            EXPECT_DOUBLE_EQ(track[i].elevation, pass.maxElevation);
        }
        if (track[i].kind == Kind::Step) {
            // On the ten-second marks of the clock.
            const double seconds = track[i].time * 86400.0;
            EXPECT_NEAR(seconds, 10.0 * std::round(seconds / 10.0), 1e-4);
        }
    }
    EXPECT_EQ(tcaRows, 1);
    // Every ten seconds: the rows between AOS and LOS number the pass's tens of seconds.
    EXPECT_NEAR(static_cast<double>(track.size()), pass.durationSeconds / 10.0 + 3.0, 1.0);
}

TEST_F(IssPass, RangeIsShortestAtTcaAndItsRateChangesSignThere) {
    const std::vector<TrackPoint> track = ListingTrack(iss, kQth, pass, 10.0);
    const TrackPoint* tca = nullptr;
    for (const TrackPoint& p : track) {
        if (p.kind == Kind::Tca) tca = &p;
    }
    ASSERT_NE(tca, nullptr);
    EXPECT_LT(tca->rangeKm, track.front().rangeKm);
    EXPECT_LT(tca->rangeKm, track.back().rangeKm);
    // At the horizon the line of sight touches the sphere of 6378 km: range^2 = r^2 - R^2.
    for (const TrackPoint* edge : {&track.front(), &track.back()}) {
        const TopocentricVector v = TopocentricState(iss, edge->time, 0.0, kQth);
        const double r = std::sqrt(v.south * v.south + v.east * v.east + (v.up + 1) * (v.up + 1));
        EXPECT_NEAR(edge->rangeKm, 6378.0 * std::sqrt(r * r - 1.0), 1.0);
        EXPECT_GT(edge->rangeKm, 2000.0);
        EXPECT_LT(edge->rangeKm, 2600.0);
    }
    EXPECT_LT(tca->rangeKm, 600.0);  // the ISS flies some 400 km up
    // Approaching before the TCA, receding after; and the rate is the range's slope.
    for (const TrackPoint& p : track) {
        const double fromTca = (p.time - tca->time) * 86400.0;
        if (std::fabs(fromTca) < 20.0) continue;
        EXPECT_EQ(p.rangeRateKmS > 0.0, fromTca > 0.0) << fromTca;
        EXPECT_LT(std::fabs(p.rangeRateKmS), 7.7);
    }
    // The downlink of 437.8 MHz at the AOS, closing at some 6 km/s: 437.8 (1 - rate / c), some
    // 9 kHz above.
    const double rate = track.front().rangeRateKmS;
    EXPECT_LT(rate, -5.0);
    EXPECT_GT(rate, -7.5);
    const double shifted = DopplerShiftedMHz(437.8, rate);
    EXPECT_NEAR(shifted - 437.8, -437.8 * rate / 299792.458, 1e-12);
    EXPECT_GT(shifted - 437.8, 0.0073);
    EXPECT_LT(shifted - 437.8, 0.011);
    const TrackPoint& a = track[5];
    const TrackPoint& b = track[6];
    const double slope = (b.rangeKm - a.rangeKm) / ((b.time - a.time) * 86400.0);
    EXPECT_NEAR(0.5 * (a.rangeRateKmS + b.rangeRateKmS), slope, 0.01);
}

// The listing model's Kepler solver ends its iteration a step earlier or later from one second
// to the next, which moves a Molniya position by kilometres: a rate from two positions jumped
// by 4.4 km/s at 14:07:20 on 21 January 2018. From the model's velocity every ten-second row
// lies on the line through its neighbours.
TEST(MolniyaTrack, TheRangeRateHasNoSpike) {
    const ElementSet molniya = RealSet("MOLNIYA 1-29");
    const double start = kJan20 + 1.0;
    bool seen = false;
    for (const PrecisePass& pass :
         FindPrecisePasses(TableOf({molniya}), kQth, start, start + 1.0)) {
        const std::vector<TrackPoint> track = ListingTrack(molniya, kQth, pass, 10.0);
        for (std::size_t i = 1; i + 1 < track.size(); ++i) {
            const TrackPoint &a = track[i - 1], &b = track[i], &c = track[i + 1];
            if (a.kind != Kind::Step || b.kind != Kind::Step || c.kind != Kind::Step) continue;
            seen =
                seen || std::fabs(b.time - (start + (14.0 + 7.0 / 60 + 20.0 / 3600) / 24)) < 1e-6;
            // Far from perigee the rate bends by millimetres a second over twenty seconds.
            if (std::fabs(c.rangeRateKmS - a.rangeRateKmS) > 0.1) continue;
            EXPECT_NEAR(b.rangeRateKmS, 0.5 * (a.rangeRateKmS + c.rangeRateKmS), 0.002) << b.time;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(IssPass, StepsOfAnyLengthAndNoneAtAll) {
    const std::vector<TrackPoint> minute = ListingTrack(iss, kQth, pass, 60.0);
    EXPECT_NEAR(static_cast<double>(minute.size()), pass.durationSeconds / 60.0 + 3.0, 1.0);
    const std::vector<TrackPoint> bare = ListingTrack(iss, kQth, pass, 0.0);
    ASSERT_EQ(bare.size(), 3u);
    EXPECT_EQ(bare[0].kind, Kind::Aos);
    EXPECT_EQ(bare[1].kind, Kind::Tca);
    EXPECT_EQ(bare[2].kind, Kind::Los);
}

// Rows are shown to the second: at a one-second step no second may be shown twice, wherever in
// its second the AOS, TCA or LOS falls.
TEST_F(IssPass, NoRowShowsTheSecondOfAnother) {
    for (const double fraction : {0.0, 0.2, 0.5, 0.6, 0.999}) {
        PrecisePass shifted = pass;
        const auto at = [&](double t) { return (std::floor(t * 86400.0) + fraction) / 86400.0; };
        shifted.aos = at(pass.aos);
        shifted.tca = at(pass.tca);
        shifted.los = at(pass.los);
        const std::vector<TrackPoint> track = ListingTrack(iss, kQth, shifted, 1.0);
        ASSERT_GT(track.size(), 100u);
        for (std::size_t i = 1; i < track.size(); ++i) {
            EXPECT_LT(std::llround(track[i - 1].time * 86400.0),
                      std::llround(track[i].time * 86400.0))
                << fraction << " row " << i;
        }
    }
}

TEST(DopplerTest, TheReceivedFrequencyFollowsTheRangeRate) {
    // 145.8 MHz closing at 5 km/s: 145.8 + 145.8 * 5 / 299792.458 = 145.8 + 0.002431682...
    EXPECT_NEAR(DopplerShiftedMHz(145.8, -5.0), 145.802431682254, 1e-9);
    // 435 MHz receding at 7 km/s: 435 - 435 * 7 / 299792.458 = 435 - 0.010157027...
    EXPECT_NEAR(DopplerShiftedMHz(435.0, 7.0), 434.989842973301, 1e-9);
    EXPECT_EQ(DopplerShiftedMHz(437.8, 0.0), 437.8);
}

}  // namespace
}  // namespace tav
