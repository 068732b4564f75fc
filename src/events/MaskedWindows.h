#pragma once
// The windows of a pass in which the satellite stands above a station's horizon mask, found
// from the pass the search gives over the flat horizon (elevation 0) and the model's look at
// any time. Times are UTC DayNumbers, as in PreciseEvents.h.
//
// Let g(t) = elevation - mask(azimuth). The scan steps only as far as a bound proves g keeps
// its sign: the line of sight turns at most at (|v| + w r) / range, with |v| under the escape
// speed at the Earth's surface, w the Earth's rotation and r the satellite's distance from the
// Earth's centre; elevation changes at most at that rate, azimuth at that rate over
// cos(elevation), and the mask by its steepest slope times the azimuth's change. Above the
// mask's highest point g is positive whatever the azimuth, so near the zenith, where azimuth
// turns fast, the step is bounded by the elevation's fall to that height alone. Each crossing is
// then narrowed to a millisecond.
//
// Mask points below 0 degrees count as 0: the windows lie inside the pass. A window's TCA is the
// pass's TCA when it falls inside the window, else the highest of the window's ends and the
// scan's samples inside it (for a pass that rises and sets once, the end nearer the pass's TCA);
// its maximum elevation is the elevation there.

#include <functional>
#include <memory>
#include <vector>

#include "core/ElementSet.h"
#include "events/HorizonMask.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"

namespace tav {

// The look from the observer at a UTC DayNumber: azimuth, elevation, range and range rate.
using LookFunction = std::function<TrackPoint(double utc)>;

// The model's look, shared by the copies of the function.
LookFunction LookOf(std::shared_ptr<const OrbitModel> model);

// The windows of the pass above the mask, in time order: the pass itself for a flat mask at or
// below 0 degrees. A window that starts at the pass's AOS keeps its startsBefore and noAos, one
// that ends at its LOS its endsAfter, noLos and endsAtDecay.
std::vector<PrecisePass> MaskedWindows(const PrecisePass& pass, const LookFunction& look,
                                       const HorizonMask& mask);

// Whether the mask changes any pass: a mask with a point above 0 degrees.
bool MaskCuts(const HorizonMask& mask);

}  // namespace tav
