#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sky/CircularOrbit.h"
#include "sky/MarginBounds.h"
#include "sky/PassVisibility.h"
#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {
namespace {

struct Span {
    double start, end;    // seconds since the scan's start
    double peak = -90.0;  // the highest elevation scanned within
};

// What a one-second scan sees: the passes (elevation above zero) and, for each, the seconds at
// which the satellite is visible and the moments it enters or leaves the shadow.
struct ScannedPass {
    Span pass;
    std::vector<Span> visible;
    std::vector<std::pair<double, bool>> shadowChanges;  // the second, and whether entering
    bool darkSky = false;                                // at any second of the pass
    double peakSecond = 0.0, peak = -90.0;               // the pass's highest second: its TCA
};

std::vector<ScannedPass> ScanOneSecond(const CircularOrbit& orbit, double days,
                                       const VisibilityOptions& options) {
    std::vector<ScannedPass> passes;
    bool wasUp = false, wasVisible = false, wasShadowed = false;
    for (int s = 0; s <= static_cast<int>(days * 86400.0); ++s) {
        const double jd = orbit.epochJd + s / 86400.0;
        const PassGeometry g = orbit(jd);
        const InertialVector sun = SunPositionKm(jd);
        const bool up = g.elevationDeg > 0.0;
        const bool shadowed = ShadowMarginDeg(g.satelliteKm, sun) < 0.0;
        const bool dark = SunElevationDeg(g.observerKm, g.observerUp, sun) < options.twilightDeg;
        const bool visible = up && g.elevationDeg > options.minElevationDeg && !shadowed && dark;
        if (up && !wasUp) passes.push_back({{double(s), 0.0}, {}, {}});
        if (up) {
            ScannedPass& p = passes.back();
            p.pass.end = s;
            p.darkSky = p.darkSky || dark;
            if (g.elevationDeg > p.peak) p.peak = g.elevationDeg, p.peakSecond = s;
            if (visible && !wasVisible) p.visible.push_back({double(s), 0.0});
            if (visible) {
                p.visible.back().end = s;
                p.visible.back().peak = std::max(p.visible.back().peak, g.elevationDeg);
            }
            if (wasUp && shadowed != wasShadowed) p.shadowChanges.push_back({s, shadowed});
        }
        wasUp = up, wasVisible = visible && up, wasShadowed = shadowed;
    }
    // A pass cut by the scan's ends is not a whole pass to compare.
    if (!passes.empty() && passes.front().pass.start == 0) passes.erase(passes.begin());
    if (wasUp && !passes.empty()) passes.pop_back();
    return passes;
}

struct Scenario {
    const char* name;
    CircularOrbit orbit;
    double days;
    VisibilityOptions options;
    bool someVisibleTwice;
    bool someVisible = true;
    bool lightSkyCrossing = false;  // a shadow crossing in a pass whose sky stays light
    bool graze = false;             // the shadow entered and left within a minute
};

// The reach of a circular orbit, as the run makes it from a set's elements.
OrbitReach ReachOf(const CircularOrbit& orbit) {
    const double period = 2.0 * M_PI * std::sqrt(std::pow(orbit.radiusKm, 3) / CircularOrbit::mu);
    return *OrbitReachOf(86400.0 / period, 0.0);
}

// Every whole pass of a few days, against the scan, by both searches (stepping along the pass,
// and proving stretches of it from the orbit's reach): each visible span's ends within the
// second the scan brackets them in, the parts counted alike, the peak no lower than the scan's,
// every shadow crossing found, also in passes whose sky stays light and in a graze of the
// shadow's edge that lasts under a minute.
TEST(PassVisibilityTest, AgreesWithAOneSecondScan) {
    constexpr double september15 = 2460568.5, december15 = 2460659.5, march18 = 2460387.5;
    const CircularOrbit leo{earthRadiusKm + 400.0, 51.6, 240.0, 51.9, 8.9, september15};
    const Scenario scenarios[] = {
        {"LEO 400 km, September evenings, nautical", leo, 2.0, {-12.0, 0.0}, false},
        {"LEO 400 km, civil, above 10 degrees", leo, 2.0, {-6.0, 10.0}, false},
        {"LEO 400 km, astronomical: the shadow met in a light sky",
         leo,
         2.0,
         {-18.0, 0.0},
         false,
         true,
         true},
        {"polar 800 km, polar night at 69.6 N",
         {earthRadiusKm + 800.0, 98.6, 240.0, 69.6, 19.0, december15},
         1.5,
         {-12.0, 0.0},
         false},
        // Passes of hours at an equinox: the shadow cuts each night's visible part in two.
        {"MEO 26560 km at the equinox",
         {26560.0, 10.0, 180.0, 10.0, 8.9, march18},
         3.0,
         {-12.0, 0.0},
         true},
        // An orbit whose plane leans just so far from the Sun that it dips 0.01 degree into the
        // shadow, seen from below that point.
        // It splits the night's visible part in two.
        {"LEO 400 km grazing the shadow for 55 s",
         {earthRadiusKm + 400.0, 98.6, 102.335859, 15.4301, -85.8674, september15},
         0.1,
         {-12.0, 0.0},
         true,
         true,
         false,
         true},
    };
    for (const Scenario& sc : scenarios) {
        const std::vector<ScannedPass> scanned = ScanOneSecond(sc.orbit, sc.days, sc.options);
        const OrbitReach reach = ReachOf(sc.orbit);
        for (const OrbitReach* proofs : {static_cast<const OrbitReach*>(nullptr), &reach}) {
            SCOPED_TRACE(testing::Message() << sc.name << (proofs ? ", proven" : ", stepped"));
            int visiblePasses = 0, crossings = 0, twice = 0, lightCrossings = 0, grazes = 0;
            ASSERT_GE(scanned.size(), sc.graze ? 1u : 3u);
            for (const ScannedPass& p : scanned) {
                // The pass's own ends as the event search would give them: within the
                // bracketing second.
                const double aos = sc.orbit.epochJd + (p.pass.start - 0.5) / 86400.0;
                const double los = sc.orbit.epochJd + (p.pass.end + 0.5) / 86400.0;
                const double tca = sc.orbit.epochJd + p.peakSecond / 86400.0;
                const PassVisibility v =
                    FindPassVisibility(aos, tca, los, sc.orbit, sc.options, proofs);
                auto seconds = [&](double jd) { return (jd - sc.orbit.epochJd) * 86400.0; };
                const PassGeometry atTca = sc.orbit(tca);
                EXPECT_NEAR(v.sunElevationAtTcaDeg,
                            SunElevationDeg(atTca.observerKm, atTca.observerUp, SunPositionKm(tca)),
                            1e-9);
                SCOPED_TRACE(testing::Message() << "pass from second " << p.pass.start);
                ASSERT_EQ(v.parts, static_cast<int>(p.visible.size()));
                if (proofs && !(sc.options.minElevationDeg > 0.0)) {
                    // The proofs' roots (the proofs take passes from the horizon) may stop on
                    // the chord's own bound, well before their bracket is a millisecond wide:
                    // still within a millisecond of the edge, found here by halving the
                    // margin's sign change.
                    const auto margin = [&](double s) {
                        const double jd = sc.orbit.epochJd + s / 86400.0;
                        return ShadowMarginDeg(sc.orbit(jd).satelliteKm, SunPositionKm(jd));
                    };
                    for (const ShadowCrossing& c : v.shadowCrossings) {
                        double lo = seconds(c.jdUtc) - 0.05, hi = seconds(c.jdUtc) + 0.05;
                        ASSERT_NE(margin(lo) > 0.0, margin(hi) > 0.0);
                        for (int i = 0; i < 30; ++i) {
                            const double mid = 0.5 * (lo + hi);
                            (margin(mid) > 0.0) == (margin(lo) > 0.0) ? lo = mid : hi = mid;
                        }
                        EXPECT_NEAR(seconds(c.jdUtc), 0.5 * (lo + hi), 1.05e-3);
                    }
                }
                for (std::size_t i = 0; i < p.shadowChanges.size(); ++i) {
                    EXPECT_NEAR(seconds(v.shadowCrossings[i].jdUtc), p.shadowChanges[i].first - 0.5,
                                0.51);
                    EXPECT_EQ(v.shadowCrossings[i].entering, p.shadowChanges[i].second);
                    ++crossings;
                    lightCrossings += !p.darkSky;
                    if (i > 0 && p.shadowChanges[i].first - p.shadowChanges[i - 1].first < 60.0) {
                        ++grazes;
                    }
                }
                if (p.visible.empty()) continue;
                ++visiblePasses;
                EXPECT_EQ(v.visibleTwice, p.visible.size() > 1);
                twice += v.visibleTwice;
                // The part the search calls longest, as long as the scan's longest to a second
                // (two halves of a night split by a graze can tie).
                const auto length = [](const Span& a) { return a.end - a.start; };
                const Span& longest = *std::min_element(
                    p.visible.begin(), p.visible.end(), [&](const Span& a, const Span& b) {
                        return std::abs(a.start - 0.5 - seconds(v.startJd)) <
                               std::abs(b.start - 0.5 - seconds(v.startJd));
                    });
                for (const Span& other : p.visible) EXPECT_GE(length(longest), length(other) - 1.0);
                EXPECT_NEAR(seconds(v.startJd), longest.start - 0.5, 0.51);
                EXPECT_NEAR(seconds(v.endJd), longest.end + 0.5, 0.51);
                // At least the scan's peak; above it only by the curve between two seconds
                // (under 0.001 degree), or by what the second before or after allows when the
                // part ends climbing.
                auto elevation = [&](double s) {
                    return sc.orbit(sc.orbit.epochJd + s / 86400.0).elevationDeg;
                };
                EXPECT_GE(v.maxElevationDeg, longest.peak - 1e-6);
                EXPECT_LE(v.maxElevationDeg, std::max({longest.peak, elevation(longest.start - 1.0),
                                                       elevation(longest.end + 1.0)}) +
                                                 1e-3);
                EXPECT_GE(seconds(v.maxJd), seconds(v.startJd));
                EXPECT_LE(seconds(v.maxJd), seconds(v.endJd));
                EXPECT_NEAR(v.maxAzimuthDeg, sc.orbit(v.maxJd).azimuthDeg, 1e-9);
            }
            // The scenario reaches what it is there for: visible passes, and shadow met within
            // them.
            EXPECT_EQ(visiblePasses > 0, sc.someVisible);
            EXPECT_GT(crossings, 0);
            EXPECT_EQ(twice > 0, sc.someVisibleTwice);
            if (sc.lightSkyCrossing) {
                EXPECT_GT(lightCrossings, 0);
            }
            if (sc.graze) {
                EXPECT_GT(grazes, 0);
            }
        }
    }
}

// A pass in full daylight far from the shadow is settled by its one sample at the TCA, and a
// pass in the shadow under a dark sky by a handful: the proofs skip the rest.
TEST(PassVisibilityTest, ProofsSkipWhatCannotChange) {
    // At the equator in September, passes by day and by night.
    const CircularOrbit leo{earthRadiusKm + 400.0, 51.6, 240.0, 0.0, 8.9, 2460568.5};
    const OrbitReach reach = ReachOf(leo);
    int calls = 0;
    const PassGeometryAt counted = [&](double jd) {
        ++calls;
        return leo(jd);
    };
    int daylight = 0, proven = 0, stepped = 0, besideTca = 0;
    for (const ScannedPass& p : ScanOneSecond(leo, 2.0, {})) {
        const double aos = leo.epochJd + (p.pass.start - 0.5) / 86400.0;
        const double los = leo.epochJd + (p.pass.end + 0.5) / 86400.0;
        const double tca = leo.epochJd + p.peakSecond / 86400.0;
        calls = 0;
        const PassVisibility v = FindPassVisibility(aos, tca, los, counted, {}, &reach);
        const int provenCalls = calls;
        proven += calls;
        // The run's counts take the search's own count of its evaluations.
        EXPECT_EQ(v.evaluations, provenCalls);
        // The geometry kept for the highest point is the model's at maxJd, to the bit.
        if (v.visible) {
            ASSERT_TRUE(v.maxGeometry);
            const PassGeometry there = leo(v.maxJd);
            EXPECT_EQ(v.maxGeometry->elevationDeg, there.elevationDeg);
            EXPECT_EQ(v.maxGeometry->satelliteKm.x, there.satelliteKm.x);
            if (v.maxSunKm) {
                EXPECT_EQ(v.maxSunKm->y, SunPositionKm(v.maxJd).y);
            }
        }
        calls = 0;
        const PassVisibility byStep = FindPassVisibility(aos, tca, los, counted, {});
        EXPECT_EQ(byStep.evaluations, calls);
        stepped += calls;
        if (v.sunElevationAtTcaDeg > 20.0) {
            ++daylight;
            EXPECT_EQ(provenCalls, 1) << "pass from second " << p.pass.start;
        }
        // The TCA's geometry handed in (the model at the instant the search samples) takes
        // the place of one evaluation in both searches, and nothing else changes; a circular
        // orbit's pass has one peak, and a visible part beside the TCA, said to have, is then
        // not sampled for another.
        KnownTca known{leo(aos + (tca - aos) * 86400.0 / 86400.0)};
        for (const auto& [reachOrNone, alone] :
             {std::pair{&reach, &v}, std::pair{static_cast<const OrbitReach*>(nullptr), &byStep}}) {
            known.onePeak = false;
            calls = 0;
            const PassVisibility given =
                FindPassVisibility(aos, tca, los, counted, {}, reachOrNone, known);
            EXPECT_EQ(calls, alone->evaluations - 1) << "pass from second " << p.pass.start;
            EXPECT_EQ(given.evaluations, calls);
            known.onePeak = true;
            const PassVisibility onePeak =
                FindPassVisibility(aos, tca, los, counted, {}, reachOrNone, known);
            EXPECT_LE(onePeak.evaluations, given.evaluations);
            if (reachOrNone && given.visible && (tca < given.startJd || tca > given.endJd)) {
                ++besideTca;
                EXPECT_LT(onePeak.evaluations, given.evaluations);
            }
            EXPECT_EQ(onePeak.maxElevationDeg, given.maxElevationDeg);
            EXPECT_EQ(onePeak.maxAzimuthDeg, given.maxAzimuthDeg);
            EXPECT_EQ(onePeak.maxJd, given.maxJd);
            EXPECT_EQ(given.visible, alone->visible);
            EXPECT_EQ(given.startJd, alone->startJd);
            EXPECT_EQ(given.endJd, alone->endJd);
            EXPECT_EQ(given.maxElevationDeg, alone->maxElevationDeg);
            EXPECT_EQ(given.sunElevationAtTcaDeg, alone->sunElevationAtTcaDeg);
            EXPECT_EQ(given.shadowCrossings.size(), alone->shadowCrossings.size());
        }
    }
    EXPECT_GT(daylight, 0);
    EXPECT_GT(besideTca, 0);
    EXPECT_LT(proven * 4, stepped);
}

// Passes the search cannot work on end with nothing visible, at once: none of zero or negative
// length, and none from a model that fails (NaN) at every instant.
TEST(PassVisibilityTest, DegeneratePassesAreNotVisible) {
    const CircularOrbit leo{earthRadiusKm + 400.0, 51.6, 240.0, 51.9, 8.9, 2460568.5};
    int calls = 0;
    const PassGeometryAt failing = [&](double) {
        ++calls;
        const double nan = std::nan("");
        return PassGeometry{{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}, nan, nan};
    };
    struct Case {
        const char* name;
        double aos, los;
        const PassGeometryAt& at;
    };
    const PassGeometryAt model = [&](double jd) {
        ++calls;
        return leo(jd);
    };
    const double t = leo.epochJd + 0.8;
    const Case cases[] = {
        {"zero length", t, t, model},
        {"ends before it starts", t, t - 0.01, model},
        {"the model fails throughout", t, t + 0.01, failing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        const PassVisibility v = FindPassVisibility(c.aos, c.aos, c.los, c.at);
        EXPECT_FALSE(v.visible);
        EXPECT_EQ(v.parts, 0);
        EXPECT_TRUE(v.shadowCrossings.empty());
        EXPECT_LT(calls, 1000);
        EXPECT_EQ(v.evaluations, calls);
    }
    // Proofs given up at their first sample still count it, with the steps after.
    const OrbitReach reach = ReachOf(leo);
    calls = 0;
    const PassVisibility v = FindPassVisibility(t, t + 0.005, t + 0.01, failing, {}, &reach);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(v.evaluations, calls);
}

}  // namespace
}  // namespace tav
