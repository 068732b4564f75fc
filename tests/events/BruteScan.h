#pragma once
// The one-second scan the event searches are compared with, for any model, and the one
// comparison of a search's passes with it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "model/PassTypes.h"

namespace tav {

struct BrutePass {
    double aos = 0.0, los = 0.0, tca = 0.0, maxElevation = -90.0;
    bool startsBefore = false, endsAfter = false;
};

// The elevation sampled every second (nothing where the model fails): a pass is a run of samples
// above the horizon. Its AOS is the first sample up and its LOS the first sample down again (or
// the first that fails), so the instants themselves lie up to a second before them.
inline std::vector<BrutePass> BruteScan(const std::function<std::optional<double>(double)>& el,
                                        double start, double end) {
    constexpr double kSecond = 1.0 / 86400.0;
    std::vector<BrutePass> passes;
    BrutePass pass;
    bool up = false;
    const long seconds = std::lround((end - start) * 86400.0);
    for (long k = 0; k <= seconds; ++k) {
        const double t = k == seconds ? end : start + k * kSecond;
        const std::optional<double> e = el(t);
        if (!e) {
            if (up) {
                pass.los = t;
                pass.endsAfter = true;
                passes.push_back(pass);
            }
            return passes;
        }
        if (*e > 0.0 && !up) {
            pass = BrutePass{t, 0.0, t, *e, k == 0, false};
            up = true;
        } else if (*e > 0.0 && *e > pass.maxElevation) {
            pass.maxElevation = *e;
            pass.tca = t;
        } else if (*e <= 0.0 && up) {
            pass.los = t;
            passes.push_back(pass);
            up = false;
        }
    }
    if (up) {
        pass.los = end;
        pass.endsAfter = true;
        passes.push_back(pass);
    }
    return passes;
}

// What a model's search is held to against the scan.
struct BruteLimits {
    double minElevation;     // degrees: lower passes of the scan need not be found
    double losPastEnd;       // seconds the LOS of a pass cut by the window's end may lie past the
                             // scan's (which stops at the end)
    double losBeforeEnd;     // seconds the LOS of such a pass may lie before the scan's
    bool sharpPeaks = true;  // the TCA is defined to the second (not a geostationary plateau)
};

// Every pass of the scan rising to minElevation is found, with its flags, AOS and LOS within the
// second before the scan's samples, the maximum at least as high as any sample and (sharp peaks)
// the TCA within a second; nothing else that high is found. `each` sees every matched pass.
inline void ExpectFindsWhatTheScanFinds(const std::vector<PrecisePass>& found,
                                        const std::vector<BrutePass>& brute,
                                        const BruteLimits& limits,
                                        const std::function<void(const PrecisePass&)>& each = {}) {
    constexpr double kSecond = 1.0 / 86400.0;
    std::vector<bool> matched(found.size(), false);
    int compared = 0;
    for (const BrutePass& b : brute) {
        if (b.maxElevation < limits.minElevation) continue;
        ++compared;
        SCOPED_TRACE(b.aos);
        std::size_t i = 0;
        while (i < found.size() && !(found[i].aos < b.los && found[i].los > b.aos)) ++i;
        ASSERT_LT(i, found.size()) << "missed a pass rising to " << b.maxElevation;
        matched[i] = true;
        const PrecisePass& p = found[i];
        EXPECT_EQ(p.startsBefore, b.startsBefore);
        EXPECT_EQ(p.endsAfter, b.endsAfter);
        // The second before the first sample up (or down) holds the crossing.
        EXPECT_LE(p.aos, b.aos + 1e-3 * kSecond);
        EXPECT_GE(p.aos, b.aos - (b.startsBefore ? 0.0 : 1.001) * kSecond);
        EXPECT_LE(p.los, b.los + (b.endsAfter ? limits.losPastEnd : 1e-3) * kSecond);
        EXPECT_GE(p.los, b.los - (b.endsAfter ? limits.losBeforeEnd : 1.001) * kSecond);
        EXPECT_GE(p.maxElevation, b.maxElevation - 0.001);
        if (limits.sharpPeaks) {
            EXPECT_NEAR(p.tca, b.tca, 1.0 * kSecond);
        }
        if (each) each(p);
    }
    EXPECT_GT(compared, 0);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!matched[i]) {
            EXPECT_LT(found[i].maxElevation, limits.minElevation) << found[i].aos;
        }
    }
}

}  // namespace tav
