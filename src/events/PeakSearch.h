#pragma once
// The highest point of a function over an interval, to a hundredth of a second: the caller's
// samples find every local maximum they resolve, Brent's method narrows each, and the highest
// wins (a pass of a high orbit can rise to more than one peak).

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/PassTypes.h"

namespace tav {

// The highest point of f among samples (times ascending, days, with their values): each local
// maximum of the samples is narrowed by Brent's method between its neighbours, and the time of
// the highest result is returned.
double HighestPoint(const std::function<double(double)>& f, const std::vector<double>& times,
                    const std::vector<double>& values);

// Brent's minimisation turned to a maximum: the maximum of f in [a, b], starting from x inside
// with value fx, to tolerance tol in time. Returns the time; the value goes to *best.
double BrentMaximum(const std::function<double(double)>& f, double a, double b, double x, double fx,
                    double tol, double* best);

// A sample of a pass for the rate search: a value that rises and falls with the elevation (its
// sine, smooth even through the zenith) and that value's rate, from the model's velocity.
struct RatedSample {
    double t = 0.0;
    double value = 0.0;
    double rate = 0.0;
};

// The highest point among samples that carry rates (times ascending, the pass's ends first and
// last): each stretch whose rate turns from rising to falling holds a local maximum, the rate's
// zero there, which the Illinois method finds to a millisecond; an end falling away inwards (a
// pass cut past its peak) is a maximum too. The highest wins, as f gave it. None when a zero
// does not settle: the caller then searches by the values alone. The rate must be the values'
// own derivative closely: a millimetre a second off shifts a flat peak by seconds.
// With byValues, each zero is then moved to where the values' own slope over a fifth of a
// second puts the peak (two evaluations more): for a model whose velocity is not exactly its
// position's derivative.
std::optional<RatedSample> HighestByRate(const std::function<RatedSample(double)>& f,
                                         const std::vector<RatedSample>& samples,
                                         bool byValues = false);

// The pass's TCA, highest elevation and its azimuth from the look seen with the sample at t
// (a look has elevation and azimuth); false when none was.
template <class Look>
bool PlacePeak(const std::vector<std::pair<RatedSample, Look>>& seen, double t, PrecisePass* pass) {
    for (const auto& [sample, look] : seen) {
        if (sample.t != t) continue;
        pass->tca = t;
        pass->maxElevation = look.elevation;
        pass->tcaAzimuth = look.azimuth;
        return true;
    }
    return false;
}

}  // namespace tav
