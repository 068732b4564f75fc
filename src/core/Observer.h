#pragma once
// Where a companion program observes from: one value for the pass search, the
// tracker and the sky. The old program's two-float location (Qth) stays at the
// faithful boundary; a station's horizon mask joins this value later.

#include "core/Qth.h"

namespace tav {

struct Observer {
    double latitude = 0.0;   // geodetic, degrees north
    double longitude = 0.0;  // degrees east
    double heightM = 0.0;    // above the WGS-84 ellipsoid, metres (the listing model has none)
};

// The observer at a settings location; single precision widens exactly, so
// QthOf gives the same floats back.
inline Observer ObserverAt(const Qth& qth, double heightM = 0.0) {
    return {static_cast<double>(qth.latitude), static_cast<double>(qth.longitude), heightM};
}
inline Qth QthOf(const Observer& observer) {
    return {static_cast<float>(observer.longitude), static_cast<float>(observer.latitude)};
}

}  // namespace tav
