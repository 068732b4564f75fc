#include "orbit/PassSearch.h"

#include <algorithm>
#include <cmath>

#include "core/Flow.h"
#include "core/Program.h"
#include "orbit/Calendar.h"
#include "orbit/Constants.h"
#include "orbit/PassTable.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

// The LOS step of a low orbit, as a single like the other steps.
constexpr float kLowOrbitLosStep = 0.000645f;
// Above this semi-major axis (Earth radii) the look-ahead uses 15/5-minute steps.
constexpr double kHighOrbitAxis = 3.0;
// A satellite still up this long after the step time is taken as never setting.
constexpr double kLookAheadBound = 1.0;

LookAngles Propagate(Program& program, int slot, double t) {
    ++program.passSearch.propagations;
    return PropagateSatellite(program.table.slots[slot], t, program.scan.offsetDays,
                              program.activeQth);
}

std::string ClockMinutes(double t) { return FormatClock((t - std::floor(t)) * 24.0).substr(0, 5); }

}  // namespace

[[noreturn]] void RunPassScan(Program& program) {
    PassSearchState& search = program.passSearch;
    search.stepsPerDay = 288.0f;
    search.firstStepFlag = '+';
    for (int i = 1; i <= program.table.satCount; ++i) {
        search.prevElevation[i] = -96.0;
        search.skipCount[i] = 1;
        search.passes[i].aosTime = 0.0;
        search.passes[i].passName = program.table.slots[i].satName;
    }
    for (;;) {
        if (program.outputDevice == 2 && program.scan.scanTime > program.scan.endTime) {
            program.Screen().Clear();
            ShowTitleScreen();
        }
        ScanStep(program);
        if (program.platform.InKey() == "q") {
            program.Screen().Clear();
            EnterMainMenu();
        }
    }
}

void ScanStep(Program& program) {
    PassSearchState& search = program.passSearch;
    ScanClock& scan = program.scan;
    search.stepPassCount = 0;
    for (int i = 1; i <= program.table.satCount; ++i) {
        const ElementSet& set = program.table.slots[i];
        // Empty names and elements the model cannot use are never predictable.
        if (!set.predictable) continue;
        // Held at zero: nothing depends on how far below zero it would go.
        if (search.skipCount[i] > 0) --search.skipCount[i];
        if (search.skipCount[i] > 0) continue;

        const LookAngles step = Propagate(program, i, scan.scanTime);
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
            LookAngles sample = Propagate(program, i, t);
            if (sample.elevation > 0.0 || search.firstStepFlag == '+') {
                // Up already five minutes ago (or the run just started): the
                // step time is the AOS.
                t = scan.scanTime;
            } else {
                do {
                    t += step1Min;
                    sample = Propagate(program, i, t);
                } while (sample.elevation < 0.0);
                e1 = sample.elevation;
                a1 = sample.azimuth;
            }
            pass.aosTime = t;
            pass.timesText = ClockMinutes(t) + "   ";
            pass.aosAzimuth = a1;
            FindLos(program, i);
        }
        search.prevElevation[i] = e1;
    }
    search.firstStepFlag = '-';

    if (search.stepPassCount > 1) SortStepPasses(program);
    for (int k = 0; k < search.stepPassCount; ++k) PrintPassRow(program, search.stepPasses[k]);

    const double dayBefore = std::floor(scan.scanTime);
    scan.scanTime += 1.0f / search.stepsPerDay;
    scan.hoursOfDay = (scan.scanTime - std::floor(scan.scanTime)) * 24.0;
    if (std::floor(scan.scanTime) > dayBefore) {
        AdvanceCalendarDay(scan.calendar);
        DayChangeOutput(program);
    }
}

void FindLos(Program& program, int slot) {
    PassRecord& pass = program.passSearch.passes[slot];
    const double stepTime = program.scan.scanTime;
    double t = stepTime;
    pass.maxElevation = 0.0f;
    auto sample = [&](double at) {
        const double el = Propagate(program, slot, at).elevation;
        if (el > pass.maxElevation) pass.maxElevation = static_cast<float>(el);
        return el;
    };

    if (program.table.slots[slot].semiMajorAxis > kHighOrbitAxis) {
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
    t -= step30Sec;
    pass.timesText += ClockMinutes(t);
}

}  // namespace tav
