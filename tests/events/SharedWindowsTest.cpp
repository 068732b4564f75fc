// The windows two stations share against a scan of every second of both stations' looks, and
// the intersection of two lists of spans.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BruteScan.h"
#include "RealSets.h"
#include "events/OrbitModels.h"
#include "events/SetPassSearch.h"
#include "events/SharedWindows.h"

namespace tav {
namespace {

// Each station's passes of one satellite are cut down by its horizon mask, the two lists are
// intersected, and every resulting window is held against a scan of the lower of the two
// clearances. Sites, window lists and look functions are filled in the same order, so one station
// index serves all three. The second test checks the intersection alone on small hand-written
// spans.
constexpr double kSecond = 1.0 / 86400.0;

struct Site {
    Qth qth;
    HorizonMask mask;
};

TEST(SharedWindows, FindsWhatAScanOfBothStationsFinds) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const OrbitModelKind* kind = OrbitModelNamed("sgp4");
    // About 600 km apart, one behind hills: the shared windows are shorter than either's pass.
    const std::vector<Site> sites = {
        {{8.9f, 51.9f}, HorizonMask({{0, 5}, {90, 12}, {180, 3}, {270, 8}})},
        {{16.4f, 48.2f}, HorizonMask()},
    };
    const double start = kJan20, end = kJan20 + 2.0;
    std::vector<std::vector<PrecisePass>> windows;
    std::vector<LookFunction> looks;
    for (const Site& site : sites) {
        const Observer observer = ObserverAt(site.qth, 0.0);
        looks.push_back(LookOf(kind->Make(iss, observer)));
        SetPassSearch search(kind->Make(iss, observer), 1, DayNumber{start}, DayNumber{end});
        // Added before the search runs, so a station without passes still has its own, empty, list
        // and the indexes stay in step.
        windows.emplace_back();
        while (const std::optional<PrecisePass> pass = search.Next()) {
            // The mask can hide part of a pass, so one pass may give any number of windows.
            for (const PrecisePass& w :
                 MaskedWindows(*pass, looks.back(), site.mask, SpeedBoundKmS(iss))) {
                windows.back().push_back(w);
            }
        }
    }
    // Degrees above what blocks the view: a look at 10 degrees where the mask stands at 12 gives
    // -2. The floor of zero keeps a mask value below the horizon from lengthening a pass.
    const auto clearance = [&](std::size_t s, double t) {
        const TrackPoint p = looks[s](t);
        return p.elevation - std::max(0.0, sites[s].mask.ElevationAt(p.azimuth));
    };
    // The search makes the passes at the ends whole: only the windows inside are compared.
    std::vector<SharedWindow> found = SharedWindowsOf(windows, looks, 1);
    std::erase_if(found, [&](const SharedWindow& w) { return w.start < start || w.end > end; });
    std::vector<BrutePass> brute = BruteScan(
        [&](double t) -> std::optional<double> {
            // The smaller clearance is positive only while both stations see the satellite, so one
            // scan covers the intersection.
            return std::min(clearance(0, t), clearance(1, t));
        },
        start, end);
    std::erase_if(brute, [](const BrutePass& p) { return p.startsBefore || p.endsAfter; });
    ASSERT_GE(brute.size(), 3u);
    // The loop pairs windows by index, so unequal counts must stop the test here.
    ASSERT_EQ(found.size(), brute.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const SharedWindow& w = found[i];
        SCOPED_TRACE(testing::Message()
                     << i << ": " << (w.start - start) * 86400.0 << " to "
                     << (w.end - start) * 86400.0 << ", scan " << (brute[i].aos - start) * 86400.0
                     << " to " << (brute[i].los - start) * 86400.0);
        // The scan's first second up follows the start by under a second, and so on for the end.
        EXPECT_LE(w.start, brute[i].aos + 1e-3 * kSecond);
        // With the scan's first second up at 100 s, the start must lie after 98.999 s and no later
        // than 100.001 s.
        EXPECT_GT(w.start, brute[i].aos - 1.001 * kSecond);
        EXPECT_LE(w.end, brute[i].los + 1e-3 * kSecond);
        // The scan's end is its first second down, hence the window's end comes before it.
        EXPECT_GT(w.end, brute[i].los - 1.001 * kSecond);
        EXPECT_NEAR(w.durationSeconds, (w.end - w.start) * 86400.0, 1e-6);
        ASSERT_EQ(w.stations.size(), 2u);
        // One station is at its horizon at each end, the other above its own.
        EXPECT_NEAR(std::min(clearance(0, w.start), clearance(1, w.start)), 0.0, 0.01);
        EXPECT_NEAR(std::min(clearance(0, w.end), clearance(1, w.end)), 0.0, 0.01);
        for (std::size_t s = 0; s < 2; ++s) {
            double highest = -90.0;
            // Bare elevations, without the mask, because the reported maximum is compared as an
            // elevation.
            for (double t = brute[i].aos; t < brute[i].los; t += kSecond) {
                highest = std::max(highest, looks[s](t).elevation);
            }
            const StationLooks& l = w.stations[s];
            EXPECT_GE(l.maxElevation, highest - 1e-6) << "station " << s;
            // The true peak can fall between two samples, so it may exceed the sampled one a
            // little.
            EXPECT_LE(l.maxElevation, highest + 0.5) << "station " << s;
            EXPECT_NEAR(looks[s](l.maxAt).elevation, l.maxElevation, 1e-9);
            // Times are in days: 1e-9 is about 0.09 ms.
            EXPECT_NEAR(l.middle.time, 0.5 * (w.start + w.end), 1e-9);
        }
    }
}

TEST(SharedWindows, IntersectsSpans) {
    struct Case {
        const char* what;
        std::vector<Span> a, b, shared;
    };
    const Case cases[] = {
        {"apart", {{0, 1}}, {{2, 3}}, {}},
        {"touching ends share nothing", {{0, 1}}, {{1, 2}}, {}},
        {"overlap", {{0, 2}}, {{1, 3}}, {{1, 2}}},
        {"one inside the other", {{0, 10}}, {{2, 3}, {5, 6}}, {{2, 3}, {5, 6}}},
        {"a span across two", {{1, 3}, {4, 6}}, {{2, 5}}, {{2, 3}, {4, 5}}},
        {"one list empty", {}, {{0, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of the two lists must not matter.
        for (const bool swapped : {false, true}) {
            const std::vector<Span> got =
                swapped ? IntersectSpans(c.b, c.a) : IntersectSpans(c.a, c.b);
            ASSERT_EQ(got.size(), c.shared.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                // Exact comparison works because each expected bound is itself an input bound: {1,
                // 3} with {2, 5} gives {2, 3}.
                EXPECT_EQ(got[i].start, c.shared[i].start);
                EXPECT_EQ(got[i].end, c.shared[i].end);
            }
        }
    }
}

}  // namespace
}  // namespace tav
