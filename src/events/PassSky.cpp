#include "events/PassSky.h"

#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {

PassVisibility VisibilityOfPass(const PassGeometryAt& at, const PrecisePass& pass,
                                const VisibilityOptions& options) {
    const double zero = julianDateAtDayNumberZero;
    return FindPassVisibility(pass.aos + zero, pass.tca + zero, pass.los + zero, at, options);
}

SkyAt SkyAtTime(const PassGeometryAt& at, double dayNumberUtc) {
    const double jd = dayNumberUtc + julianDateAtDayNumberZero;
    const PassGeometry g = at(jd);
    const InertialVector sun = SunPositionKm(jd);
    return {IlluminationOf(g.satelliteKm, sun), SunElevationDeg(g.observerKm, g.observerUp, sun)};
}

}  // namespace tav
