// Random element values through the pass search of both models (SGP4 and the
// listing's own): every set either gives no pass or passes with finite values
// in order over the window (whole: one that reaches past an edge says so), and no
// search runs far past its evaluation cap.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzKit.h"
#include "events/OrbitModels.h"
#include "events/PreciseEvents.h"
#include "events/SetPassSearch.h"
#include "events/Sgp4Passes.h"
#include "events/WholePass.h"
#include "orbit/Calendar.h"
#include "orbit/Propagator.h"

using namespace tav;

namespace {

// A value from the range a published set holds, or now and then any double
// at all (infinities and NaN included), as a damaged file can give.
double Field(FuzzedDataProvider& in, double low, double high) {
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.ConsumeFloatingPoint<double>();
    return in.ConsumeFloatingPointInRange<double>(low, high);
}

// One step of a search (a pass's refinement included) may run past the cap
// before the search looks at it again.
constexpr double kStepSlack = 20000.0;

void CheckPasses(const ElementSet& set, const char* model, const Observer& observer, double start,
                 double end, double evaluationsPerDay) {
    SetPassSearch search(OrbitModelNamed(model)->Make(set, observer), 1, DayNumber{start},
                         DayNumber{end});
    const double tolerance = 1.0 / 86400.0;  // a second
    double previousAos = -std::numeric_limits<double>::infinity();
    int passes = 0;
    while (const auto pass = search.Next()) {
        const std::string where = std::string(model) + " pass " + std::to_string(++passes);
        for (double value : {pass->aos, pass->tca, pass->los, pass->aosAzimuth, pass->tcaAzimuth,
                             pass->losAzimuth, pass->maxElevation, pass->durationSeconds}) {
            fuzz::Require(std::isfinite(value), "a pass's values are finite", where);
        }
        fuzz::Require(pass->los >= start - tolerance && pass->aos <= end + tolerance,
                      "a pass overlaps the window", where);
        fuzz::Require(pass->aos >= start - tolerance || pass->startsBefore,
                      "a pass that rose before the window says so", where);
        fuzz::Require(pass->los <= end + tolerance || pass->endsAfter || pass->endsAtDecay,
                      "a pass that sets after the window says so", where);
        fuzz::Require(pass->aos <= pass->tca && pass->tca <= pass->los,
                      "AOS, TCA and LOS come in that order", where);
        fuzz::Require(pass->aos >= previousAos, "passes come in AOS order", where);
        fuzz::Require(pass->maxElevation >= -90.0 && pass->maxElevation <= 90.0,
                      "the elevation is within -90 to 90", where);
        for (double azimuth : {pass->aosAzimuth, pass->tcaAzimuth, pass->losAzimuth}) {
            fuzz::Require(azimuth >= 0.0 && azimuth <= 360.0, "an azimuth is 0 to 360", where);
        }
        previousAos = pass->aos;
    }
    // The window's own budget, the looks beyond it (which share one), and the last look or
    // the search again over one whole pass, which may reach over the window and both reaches.
    const double cap = evaluationsPerDay * std::max(1.0, end - start) + kWholePassEvaluations +
                       evaluationsPerDay * ((end - start) + 2.0 * kWholePassReachDays) + kStepSlack;
    fuzz::Require(static_cast<double>(search.Propagations()) <= cap,
                  "the search stops at its evaluation cap",
                  std::string(model) + " " + std::to_string(search.Propagations()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    ElementSet set;
    set.satName = "FUZZ";
    // The epoch as a file gives it (YYDDD.DDDDDDDD), the century added as the readers do.
    const int year = in.ConsumeIntegralInRange<int>(0, 99);
    set.epoch = 1900000.0 + year * 1000.0 + in.ConsumeFloatingPointInRange<double>(1.0, 366.99);
    set.inclination = Field(in, 0.0, 180.0);
    set.raan = Field(in, 0.0, 360.0);
    set.eccentricity = Field(in, 0.0, 0.999);
    set.argPerigee = Field(in, 0.0, 360.0);
    set.meanAnomaly = Field(in, 0.0, 360.0);
    set.meanMotion = Field(in, 0.01, 20.0);
    set.decayRate = Field(in, -0.01, 0.01);
    set.hasBstar = in.ConsumeBool();
    set.bstar = set.hasBstar ? Field(in, -0.05, 0.05) : 0.0;
    PrepareDerivedConstants(set);
    if (!set.predictable) return 0;

    const Qth qth{static_cast<float>(in.ConsumeFloatingPointInRange<double>(0.0, 359.99)),
                  static_cast<float>(in.ConsumeFloatingPointInRange<double>(-90.0, 90.0))};
    const double altitudeM = in.ConsumeFloatingPointInRange<double>(0.0, 5000.0);
    const double start =
        DayNumberFromEpoch(set.epoch) + in.ConsumeFloatingPointInRange<double>(-20.0, 20.0);
    const double end = start + in.ConsumeFloatingPointInRange<double>(0.001, 1.0);

    CheckPasses(set, "tav", ObserverAt(qth), start, end, kListingEvaluationsPerDay);
    CheckPasses(set, "sgp4", ObserverAt(qth, altitudeM), start, end, kEvaluationsPerDay);
    return 0;
}
