#pragma once
// The highest point of a function over an interval, to a hundredth of a second: the caller's
// samples find every local maximum they resolve, Brent's method narrows each, and the highest
// wins (a pass of a high orbit can rise to more than one peak).

#include <functional>
#include <vector>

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

}  // namespace tav
