/*
 * Turns the user's choice of twilight into a threshold in degrees and works out the Sun's
 * elevation in the same unit, so that the two can be compared directly.
 */
#include "sky/Twilight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace tav {

std::optional<double> ParseTwilight(std::string_view text) {
    if (text == "civil") return civilTwilightDeg;
    if (text == "nautical") return nauticalTwilightDeg;
    if (text == "astronomical") return astronomicalTwilightDeg;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" and "inf" too; the range test turns both away.
    if (text.empty() || error != std::errc() || last != end || !(value >= -90.0 && value <= 90.0)) {
        return std::nullopt;
    }
    return value;
}

double SunElevationDeg(const InertialVector& observerKm, const InertialVector& up,
                       const InertialVector& sunKm) {
    const InertialVector toSun = sunKm - observerKm;
    // With up of length 1 the quotient is the sine of the elevation; rounding can carry it just
    // past 1, where asin would give NaN.
    return std::asin(std::clamp(Dot(toSun, up) / Length(toSun), -1.0, 1.0)) * 180.0 /
           std::numbers::pi;
}

}  // namespace tav
