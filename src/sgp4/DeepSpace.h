#pragma once
// SDP4's lunar and solar terms: the long-period periodics and the secular rates they add to
// the mean elements. The resonance terms are in Resonance.h.

#include "sgp4/Resonance.h"

namespace tav {

// What SDP4 needs of the near-earth initialisation to start its own.
struct DeepSpaceStart {
    double epoch;  // days since 1949 December 31 00:00 UTC
    double ecco, inclo, nodeo, argpo, mo;
    double noUnkozai;  // radians per minute
    double gsto;       // Greenwich sidereal angle at the epoch, radians
    double mdot, nodedot, argpdot;
};

// One body's long-period periodic coefficients of eccentricity, inclination, mean longitude,
// perigee and node, with its mean anomaly at the epoch, eccentricity and mean motion.
struct LongPeriodTerms {
    double e2 = 0, e3 = 0, i2 = 0, i3 = 0, l2 = 0, l3 = 0, l4 = 0, gh2 = 0, gh3 = 0, gh4 = 0;
    double h2 = 0, h3 = 0;
    double zm0 = 0, ecc = 0, rate = 0;
};

struct DeepSpaceTerms {
    LongPeriodTerms sun, moon;
    // Secular rates per minute.
    double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
    ResonanceTerms resonance;
};

DeepSpaceTerms StartDeepSpace(const DeepSpaceStart& start);

// The mean elements at t minutes after the model's secular gravity and drag: adds the lunar and
// solar secular rates and, for a resonant orbit, the integrated resonance (mean motion nm and
// mean anomaly mm).
void AddDeepSpaceSecular(DeepSpaceTerms& terms, const DeepSpaceStart& start, double t, double& em,
                         double& argpm, double& inclm, double& mm, double& nodem, double& nm);

// Adds the lunar and solar long-period periodics at t minutes to the elements.
void AddLunarSolarPeriodics(const DeepSpaceTerms& terms, double t, double& ep, double& inclp,
                            double& nodep, double& argpp, double& mp);

}  // namespace tav
