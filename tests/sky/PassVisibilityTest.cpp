#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sky/CircularOrbit.h"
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
        const bool visible = up && g.elevationDeg > options.minElevationDeg && !shadowed &&
                             SunElevationDeg(g.observerKm, g.observerUp, sun) < options.twilightDeg;
        if (up && !wasUp) passes.push_back({{double(s), 0.0}, {}, {}});
        if (up) {
            ScannedPass& p = passes.back();
            p.pass.end = s;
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
};

// Every whole pass of a few days, against the scan: each visible span's ends within the
// second the scan brackets them in, the parts counted alike, the peak no lower than the scan's.
TEST(PassVisibilityTest, AgreesWithAOneSecondScan) {
    constexpr double september15 = 2460568.5, december15 = 2460659.5, march18 = 2460387.5;
    const CircularOrbit leo{earthRadiusKm + 400.0, 51.6, 240.0, 51.9, 8.9, september15};
    const Scenario scenarios[] = {
        {"LEO 400 km, September evenings, nautical", leo, 2.0, {-12.0, 0.0}, false},
        {"LEO 400 km, civil, above 10 degrees", leo, 2.0, {-6.0, 10.0}, false},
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
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        int visiblePasses = 0, crossings = 0, twice = 0;
        const std::vector<ScannedPass> scanned = ScanOneSecond(sc.orbit, sc.days, sc.options);
        ASSERT_GE(scanned.size(), 3u);
        for (const ScannedPass& p : scanned) {
            // The pass's own ends as the event search would give them: within the bracketing
            // second.
            const double aos = sc.orbit.epochJd + (p.pass.start - 0.5) / 86400.0;
            const double los = sc.orbit.epochJd + (p.pass.end + 0.5) / 86400.0;
            const PassVisibility v =
                FindPassVisibility(aos, 0.5 * (aos + los), los, sc.orbit, sc.options);
            auto seconds = [&](double jd) { return (jd - sc.orbit.epochJd) * 86400.0; };
            const PassGeometry atTca = sc.orbit(0.5 * (aos + los));
            EXPECT_NEAR(v.sunElevationAtTcaDeg,
                        SunElevationDeg(atTca.observerKm, atTca.observerUp,
                                        SunPositionKm(0.5 * (aos + los))),
                        1e-9);
            SCOPED_TRACE(testing::Message() << "pass from second " << p.pass.start);
            ASSERT_EQ(v.parts, static_cast<int>(p.visible.size()));
            ASSERT_EQ(v.shadowCrossings.size(), p.shadowChanges.size());
            for (std::size_t i = 0; i < p.shadowChanges.size(); ++i) {
                EXPECT_NEAR(seconds(v.shadowCrossings[i].jdUtc), p.shadowChanges[i].first - 0.5,
                            0.51);
                EXPECT_EQ(v.shadowCrossings[i].entering, p.shadowChanges[i].second);
                ++crossings;
            }
            if (p.visible.empty()) continue;
            ++visiblePasses;
            EXPECT_EQ(v.visibleTwice, p.visible.size() > 1);
            twice += v.visibleTwice;
            const Span& longest = *std::max_element(
                p.visible.begin(), p.visible.end(),
                [](const Span& a, const Span& b) { return a.end - a.start < b.end - b.start; });
            EXPECT_NEAR(seconds(v.startJd), longest.start - 0.5, 0.51);
            EXPECT_NEAR(seconds(v.endJd), longest.end + 0.5, 0.51);
            // At least the scan's peak; above it only by the curve between two seconds (under
            // 0.001 degree), or by what the second before or after allows when the part ends
            // climbing.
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
        // The scenario reaches what it is there for: visible passes, and shadow met within them.
        EXPECT_GT(visiblePasses, 0);
        EXPECT_GT(crossings, 0);
        EXPECT_EQ(twice > 0, sc.someVisibleTwice);
    }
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
    const PassGeometryAt model = leo;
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
    }
}

}  // namespace
}  // namespace tav
