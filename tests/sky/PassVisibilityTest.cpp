#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sky/PassVisibility.h"
#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {
namespace {

constexpr double pi = M_PI, rad = pi / 180.0;
constexpr double earthRate = 7.2921159e-5;  // radians per second
constexpr double mu = 398600.4418;          // km^3 / s^2

// A circular orbit over a spherical Earth turning at its sidereal rate: the observer's position
// and up in the inertial frame, the satellite's elevation and azimuth from them.
struct CircularOrbit {
    double radiusKm, inclinationDeg, nodeDeg;
    double latitudeDeg, longitudeDeg;  // the observer's, geocentric
    double epochJd;                    // the satellite at the node, the observer's meridian on x

    PassGeometry operator()(double jd) const {
        const double t = (jd - epochJd) * 86400.0;
        const double u = std::sqrt(mu / (radiusKm * radiusKm * radiusKm)) * t;
        const double i = inclinationDeg * rad, node = nodeDeg * rad;
        const InertialVector sat{
            radiusKm * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i)),
            radiusKm * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i)),
            radiusKm * std::sin(u) * std::sin(i)};
        const double lat = latitudeDeg * rad, lon = longitudeDeg * rad + earthRate * t;
        const InertialVector up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon),
                                std::sin(lat)};
        const InertialVector east{-std::sin(lon), std::cos(lon), 0.0};
        const InertialVector north = Cross(up, east);
        PassGeometry g{sat, earthRadiusKm * up, up};
        const InertialVector look = sat - g.observerKm;
        g.elevationDeg = std::asin(Dot(look, up) / Length(look)) / rad;
        g.azimuthDeg = std::atan2(Dot(look, east), Dot(look, north)) / rad;
        if (g.azimuthDeg < 0.0) g.azimuthDeg += 360.0;
        return g;
    }
};

struct Span {
    double start, end;    // seconds since the scan's start
    double peak = -90.0;  // the highest elevation scanned within
};

// What a one-second scan sees: the passes (elevation above zero) and, for each, the seconds at
// which the satellite is visible and the ones at which it is in the umbra.
struct ScannedPass {
    Span pass;
    std::vector<Span> visible;
    std::vector<double> umbraChanges;
};

std::vector<ScannedPass> ScanOneSecond(const CircularOrbit& orbit, double days,
                                       const VisibilityOptions& options) {
    std::vector<ScannedPass> passes;
    bool wasUp = false, wasVisible = false, wasUmbra = false;
    for (int s = 0; s <= static_cast<int>(days * 86400.0); ++s) {
        const double jd = orbit.epochJd + s / 86400.0;
        const PassGeometry g = orbit(jd);
        const InertialVector sun = SunPositionKm(jd);
        const bool up = g.elevationDeg > 0.0;
        const bool umbra = IlluminationOf(g.satelliteKm, sun) == Illumination::Umbra;
        const bool visible = up && g.elevationDeg > options.minElevationDeg && !umbra &&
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
            if (wasUp && umbra != wasUmbra) p.umbraChanges.push_back(s);
        }
        wasUp = up, wasVisible = visible && up, wasUmbra = umbra;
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
            SCOPED_TRACE(testing::Message() << "pass from second " << p.pass.start);
            ASSERT_EQ(v.parts, static_cast<int>(p.visible.size()));
            ASSERT_EQ(v.shadowCrossings.size(), p.umbraChanges.size());
            for (std::size_t i = 0; i < p.umbraChanges.size(); ++i) {
                EXPECT_NEAR(seconds(v.shadowCrossings[i].jdUtc), p.umbraChanges[i] - 0.5, 0.51);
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

}  // namespace
}  // namespace tav
