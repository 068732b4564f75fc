#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "events/BruteScan.h"
#include "events/PreciseEvents.h"
#include "events/RealSets.h"
#include "orbit/Propagator.h"

namespace tav {
namespace {

std::vector<BrutePass> BruteForce(const ElementSet& set, const Qth& qth, double start, double end) {
    return BruteScan(
        [&](double t) -> std::optional<double> {
            return PropagateSatellite(set, t, 0.0, qth).elevation;
        },
        start, end);
}

struct BruteCase {
    const char* what;
    ElementSet set;
    double start;
    double hours;
    bool sharpPeaks;  // the TCA is defined to the second (not a geostationary plateau)
    Qth qth = kQth;
};

std::vector<BruteCase> BruteCases() {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    return {
        {"low orbit", iss, kJan20, 12.0, true},
        // Rises to 0.34 degrees at 03:56.
        {"grazing pass", RealSet("IRIDIUM 125 [+]"), kJan20 + 3.5 / 24, 1.5, true},
        {"Molniya", RealSet("MOLNIYA 1-29"), kJan20, 24.0, true},
        {"geostationary", RealSet("METEOSAT-8 (MSG-1)"), kJan20, 4.0, false},
        // Passes of a day and more, one of them with a short high peak where it sweeps
        // through perigee.
        {"e = 0.9", Reshaped(iss, 0.9, 0.5, 63.4, 0.0), kJan20, 72.0, true},
        {"e = 0.5, low perigee", Reshaped(iss, 0.5, 5.0, 40.0, iss.meanAnomaly), kJan20, 12.0,
         true},
        {"retrograde, southern observer", RealSet("NOAA 15"), kJan20, 24.0, true, {18.4f, -33.9f}},
    };
}

// Every pass that rises 0.1 degrees or more in the brute-force scan is found, with AOS, LOS and
// TCA within its second, the maximum at least as high as any sample; and nothing else that
// high is found.
TEST(PreciseEventsTest, FindsWhatAScanOfEverySecondFinds) {
    for (const BruteCase& c : BruteCases()) {
        SCOPED_TRACE(c.what);
        const double end = c.start + c.hours / 24.0;
        const std::vector<PrecisePass> found =
            FindPrecisePasses(TableOf({c.set}), c.qth, c.start, end);
        ExpectFindsWhatTheScanFinds(
            found, BruteForce(c.set, c.qth, c.start, end), {0.1, 1e-3, 0.0, c.sharpPeaks},
            [&](const PrecisePass& p) {
                EXPECT_NEAR(p.durationSeconds, (p.los - p.aos) * 86400.0, 1e-6);
                EXPECT_DOUBLE_EQ(p.maxElevation,
                                 PropagateSatellite(c.set, p.tca, 0.0, c.qth).elevation);
            });
    }
}

TEST(PreciseEventsTest, TheGrazingCaseHasAPassBelowOneDegree) {
    const BruteCase c = BruteCases()[1];
    const auto passes = FindPrecisePasses(TableOf({c.set}), kQth, c.start, c.start + c.hours / 24);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_GT(passes[0].maxElevation, 0.1);
    EXPECT_LT(passes[0].maxElevation, 1.0);
}

// A window that opens and closes inside passes: the first is cut at the start, the last at the
// end, and what the cut leaves of them is what the uncut search finds.
TEST(PreciseEventsTest, FlagsPassesCutByTheWindow) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const SatelliteTable table = TableOf({iss});
    const std::vector<PrecisePass> day = FindPrecisePasses(table, kQth, kJan20, kJan20 + 1.0);
    ASSERT_GE(day.size(), 3u);
    const PrecisePass& first = day[0];
    const PrecisePass& last = day[2];
    const double start = 0.5 * (first.aos + first.tca);  // before the peak: it is still to come
    const double end = 0.5 * (last.tca + last.los);      // after the peak
    const std::vector<PrecisePass> cut = FindPrecisePasses(table, kQth, start, end);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_TRUE(cut[0].startsBefore);
    EXPECT_FALSE(cut[0].endsAfter);
    EXPECT_EQ(cut[0].aos, start);
    EXPECT_NEAR(cut[0].los, first.los, 1e-3 * kSecond);
    EXPECT_NEAR(cut[0].tca, first.tca, 0.05 * kSecond);
    EXPECT_NEAR(cut[0].aosAzimuth, PropagateSatellite(iss, start, 0.0, kQth).azimuth, 1e-9);
    EXPECT_FALSE(cut[1].startsBefore || cut[1].endsAfter);
    EXPECT_NEAR(cut[1].aos, day[1].aos, 1e-3 * kSecond);
    EXPECT_TRUE(cut[2].endsAfter);
    EXPECT_FALSE(cut[2].startsBefore);
    EXPECT_EQ(cut[2].los, end);
    EXPECT_NEAR(cut[2].durationSeconds, (end - last.aos) * 86400.0, 1e-3);

    // Past the peak at the start, the highest point of what is left is the start itself.
    const double afterPeak = 0.5 * (first.tca + first.los);
    const std::vector<PrecisePass> tail = FindPrecisePasses(table, kQth, afterPeak, first.los);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_NEAR(tail[0].tca, afterPeak, 0.05 * kSecond);
    EXPECT_TRUE(tail[0].startsBefore);
}

TEST(PreciseEventsTest, AGeostationarySatelliteUpAllTheTimeIsOnePassWithBothFlags) {
    const ElementSet meteosat = RealSet("METEOSAT-8 (MSG-1)");
    const double end = kJan20 + 3.0;
    const std::vector<PrecisePass> passes =
        FindPrecisePasses(TableOf({meteosat}), kQth, kJan20, end);
    ASSERT_EQ(passes.size(), 1u);
    const PrecisePass& p = passes[0];
    EXPECT_TRUE(p.startsBefore && p.endsAfter);
    EXPECT_EQ(p.aos, kJan20);
    EXPECT_EQ(p.los, end);
    EXPECT_NEAR(p.durationSeconds, 3 * 86400.0, 1e-6);
    // It hangs at about 30 degrees; the highest point over the days lies above every hourly one.
    EXPECT_GT(p.maxElevation, 25.0);
    EXPECT_LT(p.maxElevation, 35.0);
    for (double t = kJan20; t <= end; t += 1.0 / 24.0) {
        EXPECT_GE(p.maxElevation, PropagateSatellite(meteosat, t, 0.0, kQth).elevation);
    }
}

TEST(PreciseEventsTest, ASatelliteThatNeverRisesHasNoPass) {
    // Geostationary over the Pacific, always below the horizon of central Europe.
    const ElementSet himawari = RealSet("HIMAWARI-7 (MTSAT-2)");
    EXPECT_LT(PropagateSatellite(himawari, kJan20, 0.0, kQth).elevation, 0.0);
    EXPECT_TRUE(FindPrecisePasses(TableOf({himawari}), kQth, kJan20, kJan20 + 5.0).empty());
}

TEST(PreciseEventsTest, OrdersByAosThenByTableOrder) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    ElementSet unpredictable = iss;
    unpredictable.predictable = false;
    ElementSet twin = iss;
    twin.satName = "TWIN";
    const SatelliteTable table =
        TableOf({RealSet("IRIDIUM 125 [+]"), unpredictable, iss, RealSet("MOLNIYA 1-29"), twin});
    const std::vector<PrecisePass> passes = FindPrecisePasses(table, kQth, kJan20, kJan20 + 1.0);
    ASSERT_GT(passes.size(), 10u);
    std::vector<double> issAos, twinAos;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_NE(passes[i].slot, 2);  // not predictable
        if (passes[i].slot == 3) issAos.push_back(passes[i].aos);
        if (passes[i].slot == 5) twinAos.push_back(passes[i].aos);
        if (i == 0) continue;
        EXPECT_LE(passes[i - 1].aos, passes[i].aos);
        if (passes[i - 1].aos == passes[i].aos) {
            EXPECT_LT(passes[i - 1].slot, passes[i].slot);
        }
    }
    // The twin rises with the ISS, so every one of its passes ties with one of the ISS.
    EXPECT_GE(issAos.size(), 3u);
    EXPECT_EQ(issAos, twinAos);

    EXPECT_TRUE(FindPrecisePasses(table, kQth, kJan20 + 1.0, kJan20).empty());
}

// The search reads the model through the vector behind the look angles: it must be the very
// arithmetic of PropagateSatellite, to the last bit.
TEST(PreciseEventsTest, TheTopocentricVectorGivesTheListingsLookAngles) {
    const SatelliteTable& table = RealTable();
    const Qth observers[] = {kQth, {359.5f, -33.3f}, {120.0f, 89.9f}};
    for (int slot = 1; slot <= table.satCount; slot += 7) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        for (const Qth& qth : observers) {
            for (int k = 0; k < 50; ++k) {
                const double t = kJan20 + k * 0.0137;
                const double offset = (k % 3 - 1) / 24.0;
                const LookAngles direct = PropagateSatellite(set, t, offset, qth);
                const LookAngles via = LookAnglesFrom(TopocentricState(set, t, offset, qth));
                EXPECT_EQ(std::memcmp(&direct, &via, sizeof direct), 0) << set.satName << " " << t;
            }
        }
    }
}

}  // namespace
}  // namespace tav
