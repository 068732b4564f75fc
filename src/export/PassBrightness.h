#pragma once
// How bright a pass's visible part is: the magnitude at its highest point and the brightest
// moment within it, from a law the caller gives (the satellites' standard magnitudes and the
// phase law live with the companions' files, above this layer).

#include <functional>
#include <optional>

#include "core/ElementSet.h"
#include "sky/InertialVector.h"
#include "sky/PassVisibility.h"

namespace tav {

// A satellite's visual magnitude from where it, the observer and the Sun stand (km, one
// inertial frame); nothing where it has none (the lit side turned away).
using MagnitudeAt = std::function<std::optional<double>(const InertialVector& satelliteKm,
                                                        const InertialVector& observerKm,
                                                        const InertialVector& sunKm)>;
// The law for a set's satellite: an empty function for one without a standard magnitude.
using MagnitudeLawOf = std::function<MagnitudeAt(const ElementSet& set)>;

struct PassBrightness {
    std::optional<double> atHighest;  // at the visible part's highest point
    std::optional<double> brightest;  // the least magnitude within the part
    double brightestJd = 0.0;         // and when, UTC Julian date
};

// The magnitude at one moment (UTC Julian date) on the model `at`.
std::optional<double> MagnitudeAtTime(const PassGeometryAt& at, const MagnitudeAt& law,
                                      double jdUtc);

// The visible part's brightness; nothing known without a visible part or without a law.
PassBrightness BrightnessOf(const PassGeometryAt& at, const MagnitudeAt& law,
                            const PassVisibility& visibility);

}  // namespace tav
