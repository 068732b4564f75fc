#pragma once
// The observer's twilight: the sky counts as dark while the Sun stands lower than a threshold
// elevation, civil, nautical or astronomical twilight's or any the user gives.

#include <optional>
#include <string_view>

#include "sky/InertialVector.h"

namespace tav {

inline constexpr double civilTwilightDeg = -6.0;
inline constexpr double nauticalTwilightDeg = -12.0;
inline constexpr double astronomicalTwilightDeg = -18.0;

// "civil", "nautical", "astronomical" or a number of degrees from -90 to 90 (as "-9.5"); nothing
// for anything else, the caller says what was wrong.
std::optional<double> ParseTwilight(std::string_view text);

// The Sun's elevation above the observer's horizon, degrees, from the observer's position and
// local up (a unit vector: geodetic or geocentric as the caller chooses) and the Sun's position,
// all in one inertial frame, km. Seen from the observer, so the Sun's parallax is included.
double SunElevationDeg(const InertialVector& observerKm, const InertialVector& up,
                       const InertialVector& sunKm);

}  // namespace tav
