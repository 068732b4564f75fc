#pragma once
// The highest point of a function over an interval, to a hundredth of a second: samples spread
// over the interval find every local maximum the sampling resolves, Brent's method narrows each,
// and the highest wins (a pass of a high orbit can rise to more than one peak).

#include <functional>

namespace tav {

// Times are days; period (days) sets the sampling: at least 48 samples per period and at least
// six over the interval. Returns the time of the highest value found in [from, to].
double HighestPoint(const std::function<double(double)>& f, double from, double to, double period);

// Brent's minimisation turned to a maximum: the maximum of f in [a, b], starting from x inside
// with value fx, to tolerance tol in time. Returns the time; the value goes to *best.
double BrentMaximum(const std::function<double(double)>& f, double a, double b, double x, double fx,
                    double tol, double* best);

}  // namespace tav
