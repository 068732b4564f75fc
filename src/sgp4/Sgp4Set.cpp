#include "sgp4/Sgp4Set.h"

#include <cmath>
#include <numbers>

namespace tav {

Sgp4Elements Sgp4ElementsOf(const ElementSet& set) {
    constexpr double deg = std::numbers::pi / 180.0;
    Sgp4Elements e;
    const double field = set.epoch - 1900000.0;
    const double yy = std::floor(field / 1000.0);
    const double year = yy < 57.0 ? 2000.0 + yy : 1900.0 + yy;
    // An epoch that is no date (a year beyond four digits, NaN) leaves NaN for SGP4 to refuse.
    if (std::isfinite(field) && yy >= 0.0 && yy < 100.0)
        e.epochDays = Sgp4EpochDays(static_cast<int>(year), field - yy * 1000.0);
    else
        e.epochDays = std::nan("");
    e.bstar = set.hasBstar ? set.bstar : 0.0;
    e.inclination = set.inclination * deg;
    e.raan = set.raan * deg;
    e.eccentricity = set.eccentricity;
    e.argPerigee = set.argPerigee * deg;
    e.meanAnomaly = set.meanAnomaly * deg;
    e.meanMotion = set.meanMotion * 2.0 * std::numbers::pi / 1440.0;
    return e;
}

}  // namespace tav
