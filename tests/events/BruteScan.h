#pragma once
// The one-second scan the event searches are compared with, for any model.

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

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

}  // namespace tav
