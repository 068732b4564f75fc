/*
 * Handles orbits with periods near a day or half a day, which keep step with the turning Earth's
 * uneven field. StartResonance picks the kind from mean motion and eccentricity, fills that kind's
 * coefficients and sets the integrator at the epoch. IntegrateResonance then carries a resonant
 * longitude and the mean motion forward in 720-minute strides, covers the remainder with the same
 * series and turns the longitude back into a mean anomaly. Its ResonanceTerms keeps the last
 * stride between calls, so it must come from StartResonance with a non-zero kind and must not be
 * shared by calls running at once.
 */
#include "sgp4/Resonance.h"

#include <cmath>
#include <numbers>

#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double rptim = 4.37526908801129966e-3;  // the Earth's rotation, rad/min
// The integrator's fixed step (min) and half its square.
constexpr double stepp = 720.0, stepn = -720.0, step2 = 259200.0;

// Builds each coefficient as a product of an inclination function (f), an eccentricity function
// (g), a field constant (root) and a power of aonv. The g polynomials come in pieces with
// different breaks: at 0.68 the second set serves g211 to g422, the quadratic serves g520, and the
// first set serves g533, g521 and g532.
void HalfDayCoefficients(ResonanceTerms& r, const ResonanceStart& s, double aonv) {
    const double cosim = s.cosim, sinim = s.sinim, cosisq = cosim * cosim;
    const double em = s.ecco, emsq = s.eccsq, eoc = em * emsq;
    const double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        if (em > 0.715)
            g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
        else
            g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }

    const double sini2 = sinim * sinim;
    const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 = 9.84375 * sinim *
                        (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                         0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                 6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    const double f542 =
        29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    const double f543 =
        29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));

    constexpr double root22 = 1.7891679e-6, root32 = 3.7393792e-7, root44 = 7.3636953e-9;
    constexpr double root52 = 1.1428639e-7, root54 = 2.1765803e-9;
    const double xno2 = s.nm * s.nm;
    const double ainv2 = aonv * aonv;
    // temp1 gains a factor aonv before the d32, d44 and d52 groups, so the groups must stay in
    // this order: aonv squared for d22, cubed for d32, to the fourth for d44 and to the fifth for
    // d52 and d54.
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * root22;
    r.d2201 = temp * f220 * g201;
    r.d2211 = temp * f221 * g211;
    temp1 = temp1 * aonv;
    temp = temp1 * root32;
    r.d3210 = temp * f321 * g310;
    r.d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2.0 * temp1 * root44;
    r.d4410 = temp * f441 * g410;
    r.d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * root52;
    r.d5220 = temp * f522 * g520;
    r.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * root54;
    r.d5421 = temp * f542 * g521;
    r.d5433 = temp * f543 * g533;
}

void SynchronousCoefficients(ResonanceTerms& r, const ResonanceStart& s, double aonv) {
    constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
    const double cosim = s.cosim, sinim = s.sinim, emsq = s.emsq;
    const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    const double g310 = 1.0 + 2.0 * emsq;
    const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    double f330 = 1.0 + cosim;
    f330 = 1.875 * f330 * f330 * f330;
    // del1 first holds the common factor that del2 and del3 read, so its own coefficient has to be
    // written last.
    r.del1 = 3.0 * s.nm * s.nm * aonv * aonv;
    r.del2 = 2.0 * r.del1 * f220 * g200 * q22;
    r.del3 = 3.0 * r.del1 * f330 * g300 * q33 * aonv;
    r.del1 = r.del1 * f311 * g310 * q31 * aonv;
}

}  // namespace

ResonanceTerms StartResonance(const ResonanceStart& s) {
    ResonanceTerms r;
    // The bounds are in radians per minute: periods between about 1200 and 1800 minutes give kind
    // 1, and about 680 to 761 minutes with an eccentricity of at least 0.5 give kind 2. The bands
    // do not overlap, so the order of the tests does not matter.
    if (s.nm < 0.0052359877 && s.nm > 0.0034906585) r.kind = 1;
    if (s.nm >= 8.26e-3 && s.nm <= 9.24e-3 && s.em >= 0.5) r.kind = 2;
    if (r.kind == 0) return r;

    const double theta = std::fmod(s.gsto, kTwoPi);
    // Kepler's third law gives the reciprocal of the semi-major axis in Earth radii.
    const double aonv = std::pow(s.nm / kXke, 2.0 / 3.0);
    const double xpidot = s.argpdot + s.nodedot;
    if (r.kind == 2) {
        HalfDayCoefficients(r, s, aonv);
        // Mean anomaly plus twice the node less twice the sidereal angle. It drifts slowly because
        // the satellite makes about two revolutions while the Earth makes one. The perigee is left
        // out here and enters term by term in the integration.
        r.xlamo = std::fmod(s.mo + s.nodeo + s.nodeo - theta - theta, kTwoPi);
        // xfact is the rate of the xlamo angle without the mean motion: noUnkozai comes off
        // because the integrator adds the current xni in its place.
        r.xfact = s.mdot + s.dmdt + 2.0 * (s.nodedot + s.dnodt - rptim) - s.noUnkozai;
    } else {
        SynchronousCoefficients(r, s, aonv);
        r.xlamo = std::fmod(s.mo + s.nodeo + s.argpo - theta, kTwoPi);
        r.xfact = s.mdot + xpidot - rptim + s.dmdt + s.domdt + s.dnodt - s.noUnkozai;
    }
    r.xli = r.xlamo;
    r.xni = s.noUnkozai;
    r.atime = 0.0;
    return r;
}

void IntegrateResonance(ResonanceTerms& r, double t, double noUnkozai, double gsto, double argpo,
                        double argpdot, double nodem, double argpm, double& mm, double& nm) {
    constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
    constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330;
    constexpr double g54 = 4.4108898;
    const double theta = std::fmod(gsto + t * rptim, kTwoPi);

    // Back to the epoch when t lies on the other side of it, or nearer to it than the last step.
    if (r.atime == 0.0 || t * r.atime <= 0.0 || std::fabs(t) < std::fabs(r.atime)) {
        // With atime at 1440 a call for 1500 carries on, while 1000 or -1000 starts over. Strides
        // lie on multiples of 720 from the epoch, so the answer does not depend on which times
        // were asked for before.
        r.atime = 0.0;
        r.xni = noUnkozai;
        r.xli = r.xlamo;
    }
    const double delt = t > 0.0 ? stepp : stepn;
    double xndt = 0.0, xldot = 0.0, xnddt = 0.0, ft = 0.0;
    // For t = 2000 the loop strides to 720 and 1440 and leaves with ft = 560; for -1000 it strides
    // to -720 and leaves with -280. The derivatives come before the exit test because the partial
    // step after the loop needs them too.
    for (;;) {
        const double xli = r.xli;
        if (r.kind != 2) {
            xndt = r.del1 * std::sin(xli - fasx2) + r.del2 * std::sin(2.0 * (xli - fasx4)) +
                   r.del3 * std::sin(3.0 * (xli - fasx6));
            xldot = r.xni + r.xfact;
            xnddt = r.del1 * std::cos(xli - fasx2) + 2.0 * r.del2 * std::cos(2.0 * (xli - fasx4)) +
                    3.0 * r.del3 * std::cos(3.0 * (xli - fasx6));
            // The sum is the derivative of xndt by the angle; the angle's own rate turns it into a
            // derivative by time.
            xnddt = xnddt * xldot;
        } else {
            // The perigee is taken at the stored stride's time, not at t, to match xli.
            const double xomi = argpo + argpdot * r.atime;
            const double x2omi = xomi + xomi;
            const double x2li = xli + xli;
            xndt = r.d2201 * std::sin(x2omi + xli - g22) + r.d2211 * std::sin(xli - g22) +
                   r.d3210 * std::sin(xomi + xli - g32) + r.d3222 * std::sin(-xomi + xli - g32) +
                   r.d4410 * std::sin(x2omi + x2li - g44) + r.d4422 * std::sin(x2li - g44) +
                   r.d5220 * std::sin(xomi + xli - g52) + r.d5232 * std::sin(-xomi + xli - g52) +
                   r.d5421 * std::sin(xomi + x2li - g54) + r.d5433 * std::sin(-xomi + x2li - g54);
            xldot = r.xni + r.xfact;
            xnddt = r.d2201 * std::cos(x2omi + xli - g22) + r.d2211 * std::cos(xli - g22) +
                    r.d3210 * std::cos(xomi + xli - g32) + r.d3222 * std::cos(-xomi + xli - g32) +
                    r.d5220 * std::cos(xomi + xli - g52) + r.d5232 * std::cos(-xomi + xli - g52) +
                    2.0 * (r.d4410 * std::cos(x2omi + x2li - g44) + r.d4422 * std::cos(x2li - g44) +
                           r.d5421 * std::cos(xomi + x2li - g54) +
                           r.d5433 * std::cos(-xomi + x2li - g54));
            xnddt = xnddt * xldot;
        }
        if (std::fabs(t - r.atime) < stepp) {
            ft = t - r.atime;
            break;
        }
        r.xli = r.xli + xldot * delt + xndt * step2;
        r.xni = r.xni + xndt * delt + xnddt * step2;
        r.atime = r.atime + delt;
    }

    // The remainder goes into nm and xl but not into r, so the stored state stays on the
    // 720-minute grid.
    nm = r.xni + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = r.xli + xldot * ft + xndt * ft * ft * 0.5;
    // Undoes the sum that formed xlamo, now with the node, perigee and sidereal angle at t.
    if (r.kind != 1)
        mm = xl - 2.0 * nodem + 2.0 * theta;
    else
        mm = xl - nodem - argpm + theta;
    nm = noUnkozai + (nm - noUnkozai);
}

}  // namespace tav
