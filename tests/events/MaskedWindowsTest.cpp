// The windows above a horizon mask against a scan of every second of the same model: a pass
// that clears a high horizon only through a notch, and one that a hill splits in two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BruteScan.h"
#include "RealSets.h"
#include "events/MaskedWindows.h"
#include "events/OrbitModels.h"
#include "events/SetPassSearch.h"
#include "events/Sgp4Passes.h"

namespace tav {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
const Qth kZeviri{8.9f, 51.9f};

enum class Shape { Notch, Hill, Slit, Spike };

// A mask made for one pass: a wall above it with a notch at its TCA's azimuth, or a hill there
// higher than the pass. A slit and a spike are a notch and a hill a degree or so wide: their
// window and gap last a few seconds, far shorter than the scan's long steps.
HorizonMask MaskFor(Shape shape, const PrecisePass& pass) {
    const double a = pass.tcaAzimuth;
    const auto at = [a](double offset) { return std::fmod(a + offset + 360.0, 360.0); };
    const double half = shape == Shape::Slit ? 0.5 : 4.0;
    if (shape == Shape::Notch || shape == Shape::Slit) {
        const double wall = pass.maxElevation + 15.0;
        return HorizonMask(
            {{at(-150), wall}, {at(-half), wall}, {at(0), 1.0}, {at(half), wall}, {at(150), wall}});
    }
    const double base = shape == Shape::Spike ? 2.0 : 6.0,
                 rise = shape == Shape::Spike ? 60.0 : 10.0;
    return HorizonMask({{at(-base), 0.0}, {at(0), pass.maxElevation + rise}, {at(base), 0.0}});
}

struct MaskCase {
    const char* what;
    const char* model;  // as --model names it
    Shape shape;
    int windows;  // of the chosen pass
};

TEST(MaskedWindows, FindsWhatAScanOfEverySecondFinds) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const MaskCase cases[] = {
        {"notch, SGP4", "sgp4", Shape::Notch, 1},
        {"hill, SGP4", "sgp4", Shape::Hill, 2},
        {"notch, listing model", "tav", Shape::Notch, 1},
        {"hill, listing model", "tav", Shape::Hill, 2},
        {"slit, SGP4", "sgp4", Shape::Slit, 1},
        {"spike, listing model", "tav", Shape::Spike, 2},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.what);
        const OrbitModelKind* kind = OrbitModelNamed(c.model);
        const Observer observer = ObserverAt(kZeviri, 0.0);
        const double start = kJan20, end = kJan20 + 1.0;
        std::vector<PrecisePass> passes;
        SetPassSearch search(kind->Make(iss, observer), 1, DayNumber{start}, DayNumber{end});
        while (const std::optional<PrecisePass> pass = search.Next()) passes.push_back(*pass);
        // The highest pass of the day that stays below 40 degrees: the mask is made for it.
        const PrecisePass* chosen = nullptr;
        for (const PrecisePass& p : passes) {
            if (p.maxElevation < 40.0 && (!chosen || p.maxElevation > chosen->maxElevation))
                chosen = &p;
        }
        ASSERT_NE(chosen, nullptr);
        const HorizonMask mask = MaskFor(c.shape, *chosen);
        const LookFunction look = LookOf(kind->Make(iss, observer));

        const std::vector<PrecisePass> found =
            MaskedWindows(*chosen, look, mask, SpeedBoundKmS(iss));
        const std::vector<BrutePass> brute = BruteScan(
            [&](double t) -> std::optional<double> {
                const TrackPoint p = look(t);
                return p.elevation - std::max(0.0, mask.ElevationAt(p.azimuth));
            },
            chosen->aos - 60 * kSecond, chosen->los + 60 * kSecond);
        ASSERT_EQ(brute.size(), static_cast<std::size_t>(c.windows));
        ASSERT_EQ(found.size(), brute.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            const PrecisePass& w = found[i];
            EXPECT_LE(w.aos, brute[i].aos + 1e-3 * kSecond);
            EXPECT_GE(w.aos, brute[i].aos - 1.001 * kSecond);
            EXPECT_LE(w.los, brute[i].los + 1e-3 * kSecond);
            EXPECT_GE(w.los, brute[i].los - 1.001 * kSecond);
            EXPECT_NEAR(w.durationSeconds, (w.los - w.aos) * 86400.0, 1e-6);
            EXPECT_GE(w.tca, w.aos);
            EXPECT_LE(w.tca, w.los);
            // The window's highest elevation, not its clearance: at least every sample's.
            double highest = -90.0;
            for (double t = w.aos; t <= w.los; t += kSecond)
                highest = std::max(highest, look(t).elevation);
            EXPECT_GE(w.maxElevation, highest - 0.001);
            EXPECT_NEAR(look(w.aos).elevation, std::max(0.0, mask.ElevationAt(w.aosAzimuth)), 0.01);
        }
        // Every pass of the day checked against the same mask: none missed that lasts over a
        // second and a half, none made up (each window clear in its middle, each gap between two
        // not; a slit or a spike can leave windows or gaps far shorter than a second).
        const auto clearance = [&](double t) {
            const TrackPoint q = look(t);
            return q.elevation - std::max(0.0, mask.ElevationAt(q.azimuth));
        };
        for (const PrecisePass& p : passes) {
            SCOPED_TRACE(p.aos);
            const std::vector<BrutePass> all = BruteScan(clearance, p.aos, p.los);
            std::size_t real = 0;
            for (const BrutePass& b : all) real += b.los - b.aos > 1.5 * kSecond ? 1 : 0;
            const std::vector<PrecisePass> windows =
                MaskedWindows(p, look, mask, SpeedBoundKmS(iss));
            EXPECT_GE(windows.size(), real);
            for (std::size_t i = 0; i < windows.size(); ++i) {
                EXPECT_GT(clearance(0.5 * (windows[i].aos + windows[i].los)), 0.0);
                if (i > 0) {
                    EXPECT_LE(clearance(0.5 * (windows[i - 1].los + windows[i].aos)), 0.0);
                }
            }
        }
    }
}

// What the steps are proven from: no real set's satellite moves faster relative to the
// observer than its bound, and each model's range rate is the range's own rate (within the
// 0.1 km/s the steps allow), both taken from differences of looks 0.02 s apart.
TEST(MaskedWindows, EveryRealSetKeepsUnderItsSpeedBound) {
    const Observer observer = ObserverAt(kZeviri, 0.0);
    for (const char* model : {"sgp4", "tav"}) {
        SCOPED_TRACE(model);
        for (const ElementSet& set : RealSetList()) {
            if (!set.predictable) continue;
            SCOPED_TRACE(set.satName);
            const LookFunction look = LookOf(OrbitModelNamed(model)->Make(set, observer));
            const double bound = SpeedBoundKmS(set);
            for (double t = kJan20; t < kJan20 + 1.0; t += 0.05) {
                const double h = 0.01 * kSecond;
                const TrackPoint a = look(t - h), b = look(t + h), c = look(t);
                if (c.rangeKm <= 0.0) continue;
                const double rate = (b.rangeKm - a.rangeKm) / 0.02;
                constexpr double kRadians = 3.141592653589793 / 180.0;
                const double across = std::hypot(b.elevation - a.elevation,
                                                 std::remainder(b.azimuth - a.azimuth, 360.0) *
                                                     std::cos(c.elevation * kRadians)) *
                                      kRadians / 0.02 * c.rangeKm;
                EXPECT_LT(std::hypot(across, rate), bound) << t;
                EXPECT_NEAR(c.rangeRateKmS, rate, 0.1) << t;
            }
        }
    }
}

TEST(MaskedWindows, AFlatHorizonKeepsThePassAndAWallHidesIt) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const OrbitModelKind* kind = OrbitModelNamed("sgp4");
    const Observer observer = ObserverAt(kZeviri, 0.0);
    SetPassSearch search(kind->Make(iss, observer), 1, DayNumber{kJan20}, DayNumber{kJan20 + 1.0});
    const std::optional<PrecisePass> pass = search.Next();
    ASSERT_TRUE(pass);
    const LookFunction look = LookOf(kind->Make(iss, observer));
    const std::vector<PrecisePass> flat =
        MaskedWindows(*pass, look, HorizonMask(0.0), SpeedBoundKmS(iss));
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].aos, pass->aos);
    EXPECT_EQ(flat[0].los, pass->los);
    EXPECT_TRUE(
        MaskedWindows(*pass, look, HorizonMask(pass->maxElevation + 1.0), SpeedBoundKmS(iss))
            .empty());
    // A flat horizon above 0: one window inside the pass, its TCA the pass's.
    const std::vector<PrecisePass> raised =
        MaskedWindows(*pass, look, HorizonMask(pass->maxElevation / 2.0), SpeedBoundKmS(iss));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_GT(raised[0].aos, pass->aos);
    EXPECT_LT(raised[0].los, pass->los);
    EXPECT_EQ(raised[0].tca, pass->tca);
    EXPECT_NEAR(raised[0].maxElevation, pass->maxElevation, 1e-9);
}

}  // namespace
}  // namespace tav
