#pragma once
// The sky of a pass: where a set's satellite, the observer and the Sun stand in one inertial
// frame, for either orbit model, so that the pass's visible part, the satellite's light and the
// Sun's elevation can be worked out. Times are UTC DayNumbers, as in PreciseEvents.h.
//
// SGP4 gives the satellite in TEME; the observer (WGS-84) and the ellipsoid's normal are turned
// into it by the sidereal angle. The listing model gives only the line from its observer on a
// sphere of 6378 km to the satellite (south, east, up): that line is laid from the same observer
// on the turning Earth, so the satellite stands where the listing model sees it. Its Kepler
// solver stops at 0.05 radian, so its positions, and the shadow's crossings with them, can move
// by many seconds from one pass to the next: the visible parts it gives are a guide, SGP4's the
// figures to rely on.

#include <functional>

#include "core/ElementSet.h"
#include "events/PreciseEvents.h"
#include "events/SearchSite.h"
#include "sky/PassVisibility.h"
#include "sky/Shadow.h"

namespace tav {

// The set's geometry on the site's model, by UTC Julian date; a set the model cannot use gives
// the satellite at the Earth's centre (in the umbra, below the horizon).
PassGeometryAt PassGeometryOf(const ElementSet& set, const SearchSite& site);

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
