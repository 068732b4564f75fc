#pragma once
// The two reference element sets the orbit figures are checked against: a
// near-circular low orbit and an eccentric high one, both of epoch 93123.5.

#include <string>

#include "core/ElementSet.h"

namespace tav {

inline ElementSet ExampleLowOrbit(const std::string& name = "TESTSAT") {
    ElementSet set;
    set.satName = name;
    set.epoch = 1993123.5;
    set.inclination = 98.6;
    set.raan = 200.0;
    set.eccentricity = 0.0012;
    set.argPerigee = 90.0;
    set.meanAnomaly = 270.0;
    set.meanMotion = 14.2;
    set.decayRate = 0.0;
    return set;
}

inline ElementSet ExampleHighOrbit(const std::string& name = "HIGHSAT") {
    ElementSet set = ExampleLowOrbit(name);
    set.inclination = 57.0;
    set.raan = 100.0;
    set.eccentricity = 0.72;
    set.argPerigee = 200.0;
    set.meanAnomaly = 10.0;
    set.meanMotion = 2.097;
    set.decayRate = -0.000001;
    return set;
}

}  // namespace tav
