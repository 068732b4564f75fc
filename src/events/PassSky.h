#pragma once
// The sky of a pass from a model's geometry (OrbitModel::Sky): the pass's visible part, the
// satellite's light and the Sun's elevation. Times are UTC DayNumbers, as in model/PassTypes.h.

#include <functional>

#include "model/PassTypes.h"
#include "sky/PassVisibility.h"
#include "sky/Shadow.h"

namespace tav {

// The visible part of a pass, with the Sun at its TCA and the shadow's crossings.
PassVisibility VisibilityOfPass(const PassGeometryAt& at, const PrecisePass& pass,
                                const VisibilityOptions& options);

struct SkyAt {
    Illumination light = Illumination::Sunlit;
    double sunElevationDeg = 0.0;
};
// The satellite's light and the Sun's elevation at a UTC DayNumber.
SkyAt SkyAtTime(const PassGeometryAt& at, double dayNumberUtc);

}  // namespace tav
