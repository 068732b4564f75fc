#pragma once
// The SGP4 model for near-earth orbits and SDP4 for orbits of 225 minutes and more (lunar and
// solar terms, the 12-hour and 24-hour resonances), with the WGS-72 constants the published
// element sets are fitted with. Positions and velocities come out in the TEME frame of the
// epoch's date.

#include <string>

#include "sgp4/DeepSpace.h"

namespace tav {

// Mean elements as a two-line or OMM set gives them.
struct Sgp4Elements {
    double epochDays = 0.0;  // days since 1949 December 31 00:00 UTC
    double bstar = 0.0;      // per Earth radius
    double inclination = 0.0, raan = 0.0, argPerigee = 0.0, meanAnomaly = 0.0;  // radians
    double eccentricity = 0.0;
    double meanMotion = 0.0;  // radians per minute (Kozai's mean motion of the sets)
};

// The epoch as Sgp4Elements holds it, from a four-digit year and the day of that year (1.0 is
// 1 January 00:00 UTC).
double Sgp4EpochDays(int year, double dayOfYear);

// Why a set cannot be propagated (at its epoch or at a given time).
enum class Sgp4Error {
    None,
    Eccentricity,           // the mean eccentricity leaves [0, 1) (or starts outside it)
    MeanMotion,             // the mean motion is not positive
    PerturbedEccentricity,  // the lunar and solar terms push the eccentricity out of [0, 1]
    SemiLatusRectum,        // the orbit's semi-latus rectum is negative
    Decayed,                // the radius is below the Earth's
    NotFinite,              // an element or a result that is not a finite number
    // Not the model's own: a state faster than escape or far beyond the orbit's apogee, which
    // the pass search's bounds do not cover.
    NoRealOrbit,
};

// A short reason for messages: "eccentricity out of range", "decayed", ...
const char* Sgp4ErrorText(Sgp4Error error);

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Sgp4State {
    Vec3 position;  // km
    Vec3 velocity;  // km/s
    Sgp4Error error = Sgp4Error::None;
};

class Sgp4 {
public:
    explicit Sgp4(const Sgp4Elements& elements);

    // The error found at the epoch: a set with one is never propagated.
    Sgp4Error InitError() const { return initError_; }
    bool DeepSpace() const { return deepSpace_; }
    // Mean motion after the model's recovery of the semi-major axis, radians per minute.
    double MeanMotion() const { return noUnkozai_; }
    double Epoch() const { return epoch_; }
    // Greenwich sidereal angle at the epoch, radians.
    double EpochSiderealAngle() const { return gsto_; }

    // The state minutes after the epoch (negative: before). Not const: the resonance integrator
    // keeps its last step to go on from; the result does not depend on what was asked before.
    Sgp4State Propagate(double minutes);

private:
    Sgp4Error initError_ = Sgp4Error::None;
    bool deepSpace_ = false;
    bool simple_ = false;  // perigee below 220 km: the shorter drag series
    double epoch_, bstar_, ecco_, inclo_, nodeo_, argpo_, mo_, noUnkozai_, gsto_;
    // Near-earth secular and drag coefficients.
    double aycof_ = 0, con41_ = 0, cc1_ = 0, cc4_ = 0, cc5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0;
    double delmo_ = 0, eta_ = 0, argpdot_ = 0, omgcof_ = 0, sinmao_ = 0, t2cof_ = 0, t3cof_ = 0;
    double t4cof_ = 0, t5cof_ = 0, x1mth2_ = 0, x7thm1_ = 0, mdot_ = 0, nodedot_ = 0;
    double xlcof_ = 0, xmcof_ = 0, nodecf_ = 0;
    double ao_ = 0;  // the semi-major axis of the epoch's mean motion, Earth radii
    DeepSpaceTerms deep_;
};

}  // namespace tav
