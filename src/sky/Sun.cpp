#include "sky/Sun.h"

#include <cmath>
#include <numbers>

namespace tav {

namespace {

constexpr double rad = std::numbers::pi / 180.0;

}  // namespace

InertialVector SunPositionKm(double jdUtc) {
    const double t = (jdUtc - 2451545.0) / 36525.0;  // Julian centuries from J2000.0
    const double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
    const double meanAnomaly = (357.52911 + t * (35999.05029 - t * 0.0001537)) * rad;
    const double eccentricity = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
    // The double and triple angles' sines from the mean anomaly's own sine and cosine.
    const double sinM = std::sin(meanAnomaly), cosM = std::cos(meanAnomaly);
    const double centre = (1.914602 - t * (0.004817 + t * 0.000014)) * sinM +
                          (0.019993 - t * 0.000101) * (2.0 * sinM * cosM) +
                          0.000289 * (sinM * (3.0 - 4.0 * sinM * sinM));
    const double trueAnomaly = meanAnomaly + centre * rad;
    const double distanceAu = 1.000001018 * (1.0 - eccentricity * eccentricity) /
                              (1.0 + eccentricity * std::cos(trueAnomaly));
    // Aberration (the 20.5" the Earth moves while the light travels) belongs to where the Sun's
    // light comes from, both for the observer's sky and for the shadow; nutation does not, as
    // the frame keeps the mean equinox.
    const double longitude = (meanLongitude + centre - 0.00569) * rad;
    const double obliquity =
        (23.0 + 26.0 / 60.0 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 3600.0) *
        rad;
    const double r = distanceAu * astronomicalUnitKm;
    return {r * std::cos(longitude), r * std::sin(longitude) * std::cos(obliquity),
            r * std::sin(longitude) * std::sin(obliquity)};
}

}  // namespace tav
