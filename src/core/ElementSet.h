#pragma once
// The element sets of the file chosen for the current listing run, as the
// readers store them and the propagator uses them: 321 slots, slot 0 never
// filled, at most 300 loaded.

#include <array>
#include <cstdint>
#include <string>

namespace tav {

inline constexpr int kTableSlots = 321;
inline constexpr int kMaxSatellites = 300;

struct ElementSet {
    std::string satName;
    // The catalogue number as decimal digits (an Alpha-5 number already decoded),
    // empty when the file gives none. Only tav-list's exports show it.
    std::string catalogNumber;
    double epoch = 0.0;  // file value YYDDD.DDDDDDDD + 1900000
    double inclination = 0.0;
    double raan = 0.0;
    double eccentricity = 0.0;
    double argPerigee = 0.0;
    double meanAnomaly = 0.0;
    double meanMotion = 0.0;
    double decayRate = 0.0;
    float epochRev = 0.0f;
    // SGP4's drag term (per Earth radius); AMSAT records carry none and leave it 0.
    double bstar = 0.0;
    bool hasBstar = false;

    // Derived by PrepareDerivedConstants.
    double perigeeTime = 0.0;
    double semiMajorAxis = 0.0;
    double raanRate = 0.0;
    double perigeeRate = 0.0;
    double meanMotionRad = 0.0;
    double decayRad = 0.0;
    double minorAxisRatio = 0.0;
    // False for an empty name or elements the model cannot use (eccentricity
    // outside [0, 1), mean motion not above 0, a value that is not finite):
    // such a slot counts in satCount but is never computed or listed.
    bool predictable = false;
};

struct SatelliteTable {
    std::array<ElementSet, kTableSlots> slots{};
    std::int16_t satCount = 0;
    // The record being read, 1 to 9; 10 B* and 11 one when the record gave it (two-line and OMM).
    std::array<double, 13> rawElements{};
};

}  // namespace tav
