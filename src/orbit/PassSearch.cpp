#include "orbit/PassSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "orbit/Calendar.h"
#include "orbit/Constants.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

// The LOS step of a low orbit, as a single like the other steps.
constexpr float kLowOrbitLosStep = 0.000645f;
// Above this semi-major axis (Earth radii) the look-ahead uses 15/5-minute steps.
constexpr double kHighOrbitAxis = 3.0;
// A satellite still up this long after the step time is taken as never setting.
constexpr double kLookAheadBound = 1.0;

// The inputs of one step, so that the look-ahead and the AOS search count
// every propagation they make.
struct StepInputs {
    PassSearchState& search;
    const SatelliteTable& table;
    const ScanClock& scan;
    const Qth& qth;

    LookAngles Propagate(int slot, double t) const {
        ++search.propagations;
        return PropagateSatellite(table.slots[slot], t, scan.offsetDays, qth);
    }
};

void FindLos(const StepInputs& in, int slot) {
    PassRecord& pass = in.search.passes[slot];
    const double stepTime = in.scan.scanTime;
    double t = stepTime;
    pass.maxElevation = 0.0f;
    auto sample = [&](double at) {
        const double el = in.Propagate(slot, at).elevation;
        if (el > pass.maxElevation) pass.maxElevation = static_cast<float>(el);
        return el;
    };

    if (in.table.slots[slot].semiMajorAxis > kHighOrbitAxis) {
        float h = step15Min;
        double lastVisibleTime = t;
        bool refined = false;
        for (;;) {
            t += h;
            if (sample(t) >= 0.0) {
                if (t - stepTime > kLookAheadBound) break;  // never sets: stop here
                lastVisibleTime = t;
                continue;
            }
            t = lastVisibleTime;
            if (refined) break;
            h = h / 3.0f;  // five minutes, exactly the single 1/288
            refined = true;
        }
    } else {
        for (;;) {
            t += kLowOrbitLosStep;
            if (sample(t) < 0.0 || t - stepTime > kLookAheadBound) break;
        }
    }
    pass.losTime = t - step30Sec;
}

}  // namespace

void StartPassSearch(PassSearchState& search, const SatelliteTable& table) {
    search.stepsPerDay = 288.0f;
    search.firstStepFlag = '+';
    for (int i = 1; i <= table.satCount; ++i) {
        search.prevElevation[i] = -96.0;
        search.skipCount[i] = 1;
        search.passes[i].aosTime = 0.0;
        search.passes[i].passName = table.slots[i].satName;
    }
}

std::span<const std::int16_t> SearchStep(PassSearchState& search, const SatelliteTable& table,
                                         const ScanClock& scan, const Qth& qth) {
    const StepInputs in{search, table, scan, qth};
    search.stepPassCount = 0;
    for (int i = 1; i <= table.satCount; ++i) {
        const ElementSet& set = table.slots[i];
        // Empty names and elements the model cannot use are never predictable.
        if (!set.predictable) continue;
        // Held at zero: nothing depends on how far below zero it would go.
        if (search.skipCount[i] > 0) --search.skipCount[i];
        if (search.skipCount[i] > 0) continue;

        const LookAngles step = in.Propagate(i, scan.scanTime);
        const double el = step.elevation;
        if (el < -45.0) search.skipCount[i] = 4;
        if (el < 0.0 && search.prevElevation[i] > el) search.skipCount[i] = 5;
        double e1 = el;
        double a1 = step.azimuth;

        if (el > 0.0 && search.prevElevation[i] < 0.0) {
            search.stepPasses[search.stepPassCount] = static_cast<std::int16_t>(i);
            ++search.stepPassCount;
            PassRecord& pass = search.passes[i];
            pass.passName = set.satName;

            double t = scan.scanTime - step5Min;
            LookAngles sample = in.Propagate(i, t);
            if (sample.elevation > 0.0 || search.firstStepFlag == '+') {
                // Up already five minutes ago (or the run just started): the
                // step time is the AOS.
                t = scan.scanTime;
            } else {
                do {
                    t += step1Min;
                    sample = in.Propagate(i, t);
                } while (sample.elevation < 0.0);
                e1 = sample.elevation;
                a1 = sample.azimuth;
            }
            pass.aosTime = t;
            pass.aosAzimuth = a1;
            FindLos(in, i);
        }
        search.prevElevation[i] = e1;
    }
    search.firstStepFlag = '-';

    if (search.stepPassCount > 1) SortStepPasses(search);
    return {search.stepPasses.data(), static_cast<std::size_t>(search.stepPassCount)};
}

bool AdvanceScan(ScanClock& scan, const PassSearchState& search) {
    const double dayBefore = std::floor(scan.scanTime);
    scan.scanTime += 1.0f / search.stepsPerDay;
    scan.hoursOfDay = (scan.scanTime - std::floor(scan.scanTime)) * 24.0;
    if (std::floor(scan.scanTime) <= dayBefore) return false;
    AdvanceCalendarDay(scan.calendar);
    return true;
}

void SortStepPasses(PassSearchState& search) {
    // Only strictly later AOS times move, so equal ones stay in slot order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 0; k + 1 < search.stepPassCount; ++k) {
            std::int16_t& a = search.stepPasses[k];
            std::int16_t& b = search.stepPasses[k + 1];
            if (search.passes[a].aosTime > search.passes[b].aosTime) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
}

}  // namespace tav
