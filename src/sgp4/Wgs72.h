#pragma once
// The WGS-72 Earth the published element sets are fitted with: the model's units are this
// Earth's radius and the time in which a body at that radius would move one radian.

#include <cmath>

namespace tav {

inline constexpr double kEarthRadiusKm = 6378.135;
inline constexpr double kMuKm3S2 = 398600.8;
inline const double kXke =
    60.0 / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kMuKm3S2);  // per minute
inline constexpr double kJ2 = 0.001082616, kJ3 = -0.00000253881, kJ4 = -0.00000165597;
inline constexpr double kJ3OverJ2 = kJ3 / kJ2;

}  // namespace tav
