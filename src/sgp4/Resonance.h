#pragma once
// SDP4's geopotential resonance for orbits of about 12 hours (eccentric, as Molniya's) and of
// about 24 hours (synchronous): coefficients, and the fixed-step integration of the mean
// longitude and mean motion from the epoch.

namespace tav {

struct ResonanceTerms {
    int kind = 0;  // 0 none, 1 synchronous (24 h), 2 half-day (12 h)
    double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0;
    double d5232 = 0, d5421 = 0, d5433 = 0, del1 = 0, del2 = 0, del3 = 0;
    double xfact = 0, xlamo = 0;
    // The integrator's last step, kept so that a later time goes on from it.
    double atime = 0, xli = 0, xni = 0;
};

struct ResonanceStart {
    double nm, em, emsq;  // mean motion and eccentricity after the lunar-solar set-up
    double ecco, eccsq, cosim, sinim;
    double inclo, nodeo, argpo, mo, noUnkozai, gsto, mdot, nodedot, argpdot;
    double dmdt, domdt, dnodt;  // the lunar-solar secular rates
};

ResonanceTerms StartResonance(const ResonanceStart& start);

// Integrates to t minutes and gives the mean motion nm and the mean anomaly mm there, from the
// node nodem and perigee argpm of the secular update.
void IntegrateResonance(ResonanceTerms& r, double t, double noUnkozai, double gsto, double argpo,
                        double argpdot, double nodem, double argpm, double& mm, double& nm);

}  // namespace tav
