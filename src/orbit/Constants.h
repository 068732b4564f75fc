#pragma once
// Constants of the orbit and time arithmetic. The singles enter double
// arithmetic with their single-precision values, not the exact fractions:
// the difference shows in the printed minutes.

namespace tav {

// Not the exact pi: the value the program has always used.
inline constexpr double piValue = 3.1415928;
inline constexpr double degToRad = piValue / 180.0;  // 0x3F91DF46B04BF0FE
inline constexpr double siderealRate = 360.985647;   // degrees per day
// The listing model's Earth radius, km.
inline constexpr double listingEarthRadiusKm = 6378.0;

inline constexpr float step5Min = 1.0f / 288.0f;
inline constexpr float step15Min = 1.0f / 96.0f;
inline constexpr float step30Sec = 1.0f / 2880.0f;
inline constexpr float step1Min = 1.0f / 1440.0f;

}  // namespace tav
