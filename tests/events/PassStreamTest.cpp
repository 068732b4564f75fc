// The streamed search: the passes of the whole-window search, in its order,
// whatever the pool's size and wherever the stretches fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "events/ListingModel.h"
#include "events/PassStream.h"
#include "events/PreciseEvents.h"
#include "events/RealSets.h"
#include "events/VisibilityBounds.h"

namespace tav {
namespace {

// The real sets, copied with their mean anomaly and node shifted until there are `count`.
std::vector<ElementSet> Catalogue(std::size_t count) {
    const SatelliteTable& real = RealTable();
    std::vector<ElementSet> sets;
    for (int copy = 0; sets.size() < count; ++copy) {
        for (int slot = 1; slot <= real.satCount && sets.size() < count; ++slot) {
            ElementSet set = real.slots[static_cast<std::size_t>(slot)];
            if (!set.predictable) continue;
            set.meanAnomaly = std::fmod(set.meanAnomaly + 37.0 * copy, 360.0);
            set.raan = std::fmod(set.raan + 11.0 * copy, 360.0);
            PrepareDerivedConstants(set);
            sets.push_back(set);
        }
    }
    return sets;
}

std::vector<SearchSet> Entries(const std::vector<ElementSet>& sets) {
    std::vector<SearchSet> entries;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        entries.push_back({&sets[i], static_cast<int>(i) + 1});
    }
    return entries;
}

// Each set searched alone over the whole window, merged as FindPrecisePasses merges.
std::vector<PrecisePass> Reference(const std::vector<SearchSet>& entries, double start,
                                   double end) {
    std::vector<PrecisePass> all;
    for (const SearchSet& entry : entries) {
        SetPassSearch search(ListingModelKind().Make(*entry.set, ObserverAt(kQth)), entry.slot,
                             DayNumber{start}, DayNumber{end});
        while (std::optional<PrecisePass> pass = search.Next()) all.push_back(*pass);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const PrecisePass& a, const PrecisePass& b) { return a.aos < b.aos; });
    return all;
}

std::vector<PrecisePass> Streamed(const std::vector<SearchSet>& entries, double start, double end,
                                  int jobs, double stretch) {
    WorkPool pool(jobs);
    std::vector<PrecisePass> passes;
    StreamPrecisePasses(
        entries, ListingModelKind(), ObserverAt(kQth), start, end, pool,
        [&](const PrecisePass& pass) {
            passes.push_back(pass);
            return true;
        },
        stretch);
    return passes;
}

void ExpectSame(const std::vector<PrecisePass>& got, const std::vector<PrecisePass>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].slot, want[i].slot) << i;
        EXPECT_EQ(got[i].aos, want[i].aos) << i;
        EXPECT_EQ(got[i].tca, want[i].tca) << i;
        EXPECT_EQ(got[i].los, want[i].los) << i;
        EXPECT_EQ(got[i].maxElevation, want[i].maxElevation) << i;
        EXPECT_EQ(got[i].startsBefore, want[i].startsBefore) << i;
        EXPECT_EQ(got[i].endsAfter, want[i].endsAfter) << i;
    }
}

TEST(PassStreamTest, ShortStretchesAndAnyPoolGiveTheWholeWindowsPasses) {
    const std::vector<ElementSet> sets = Catalogue(300);
    const std::vector<SearchSet> entries = Entries(sets);
    const double start = kJan20 + 0.3, end = kJan20 + 2.3;
    const std::vector<PrecisePass> want = Reference(entries, start, end);
    ASSERT_GT(want.size(), 2000u);
    // Stretches of 72 minutes cut many passes; a pass is written in the stretch of its AOS.
    for (const int jobs : {1, 3, 8}) ExpectSame(Streamed(entries, start, end, jobs, 0.05), want);
}

TEST(PassStreamTest, FiveThousandSetsOnEightThreadsAsOnOne) {
    const std::vector<ElementSet> sets = Catalogue(5000);
    const std::vector<SearchSet> entries = Entries(sets);
    const double start = kJan20, end = kJan20 + 1.0;
    const std::vector<PrecisePass> one = Streamed(entries, start, end, 1, 0.0);
    ASSERT_GT(one.size(), 20000u);
    ExpectSame(Streamed(entries, start, end, 8, 0.0), one);
}

// No pass climbs above the set's highest elevation, from the equator to the far north, and the
// bound is near what the passes reach.
TEST(HighestElevationTest, BoundsEveryPassOfTheRealSets) {
    const SatelliteTable& real = RealTable();
    for (const Qth& qth : {Qth{8.9f, 51.9f}, Qth{0.0f, 0.0f}, Qth{200.0f, -78.0f}}) {
        int below = 0;
        for (const PrecisePass& pass : FindPrecisePasses(real, qth, kJan20, kJan20 + 2.0)) {
            const double highest = HighestElevation(real.slots[pass.slot], qth);
            EXPECT_LE(pass.maxElevation, highest + 1e-6) << real.slots[pass.slot].satName;
            below += pass.maxElevation < highest - 1.0;
        }
        EXPECT_GT(below, 0);
    }
    // A geostationary orbit seen from 51.9 N stands at most some 30.6 degrees high.
    const ElementSet geo = Reshaped(RealSet("ISS (ZARYA)"), 0.0, 1.0027, 0.0, 0.0);
    EXPECT_NEAR(HighestElevation(geo, kQth), 30.6, 0.3);
}

TEST(PassStreamTest, StopsAtOnceWhenTheTakerSaysSo) {
    const std::vector<ElementSet> sets = Catalogue(50);
    WorkPool pool(4);
    int taken = 0;
    StreamPrecisePasses(Entries(sets), ListingModelKind(), ObserverAt(kQth), kJan20, kJan20 + 3.0,
                        pool, [&taken](const PrecisePass&) { return ++taken < 5; });
    EXPECT_EQ(taken, 5);
    // An empty window or no sets: nothing, and no wait.
    StreamPrecisePasses({}, ListingModelKind(), ObserverAt(kQth), kJan20, kJan20 + 1.0, pool,
                        [&taken](const PrecisePass&) {
                            ++taken;
                            return true;
                        });
    EXPECT_EQ(taken, 5);
}

}  // namespace
}  // namespace tav
