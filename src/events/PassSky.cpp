/*
 * Works out a pass's sky by turning its UTC day numbers into Julian dates, the scale in which the
 * geometry is asked for.
 */
#include "events/PassSky.h"

#include "core/UtcTime.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {

PassVisibility VisibilityOfPass(const PassGeometryAt& at, const PrecisePass& pass,
                                const VisibilityOptions& options) {
    const auto jd = [](double utc) { return JulianDateOf(DayNumber{utc}).days; };
    return FindPassVisibility(jd(pass.aos), jd(pass.tca), jd(pass.los), at, options);
}

SkyAt SkyAtTime(const PassGeometryAt& at, double dayNumberUtc) {
    const double jd = JulianDateOf(DayNumber{dayNumberUtc}).days;
    const PassGeometry g = at(jd);
    // The Sun is taken at the same jd as the geometry, so light and elevation describe one
    // instant.
    const InertialVector sun = SunPositionKm(jd);
    return {IlluminationOf(g.satelliteKm, sun), SunElevationDeg(g.observerKm, g.observerUp, sun)};
}

}  // namespace tav
