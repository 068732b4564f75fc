/*
 * Computes how the Sun and Moon change a satellite's orbit in SGP4's deep-space case.
 * StartDeepSpace must come first: from the elements at the epoch it derives steady rates, the
 * coefficients of the periodic terms and the resonance state. For a time t in minutes,
 * AddDeepSpaceSecular then adds the rates and any resonance, and AddLunarSolarPeriodics adds the
 * oscillating part. Both change the caller's elements in place, so each call needs elements that
 * do not yet hold its share. Angles are in radians.
 */
#include "sgp4/DeepSpace.h"

#include <cmath>
#include <numbers>

namespace tav {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double zes = 0.01675, zel = 0.05490;  // eccentricities of the Sun's and Moon's orbits
constexpr double zns = 1.19459e-5, znl = 1.5835218e-4;  // their mean motions, rad/min

// The coefficients one perturbing body (Sun or Moon) gives, from its direction cosines.
struct BodyTerms {
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Serves both bodies. The z arguments are sines and cosines that orient the body's orbit, with
// zcosh and zsinh taken from the satellite's node relative to the body's; cc scales the body's
// effect and xnoi is one over the satellite's mean motion. The eccentricity em must be below 1,
// since s2 divides by the root of 1 - emsq.
BodyTerms BodyCoefficients(double zcosg, double zsing, double zcosi, double zsini, double zcosh,
                           double zsinh, double cc, double xnoi, double cosim, double sinim,
                           double cosomm, double sinomm, double em, double emsq) {
    const double betasq = 1.0 - emsq;
    const double rtemsq = std::sqrt(betasq);
    // a1 to a10 bring in the relative node and the satellite's inclination, x1 to x8 its argument
    // of perigee, and the z and s terms are built from these products.
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = cosim * a7 + sinim * a8;
    const double a4 = cosim * a9 + sinim * a10;
    const double a5 = -sinim * a7 + cosim * a8;
    const double a6 = -sinim * a9 + cosim * a10;

    const double x1 = a1 * cosomm + a2 * sinomm;
    const double x2 = a3 * cosomm + a4 * sinomm;
    const double x3 = -a1 * sinomm + a2 * cosomm;
    const double x4 = -a3 * sinomm + a4 * cosomm;
    const double x5 = a5 * sinomm;
    const double x6 = a6 * sinomm;
    const double x7 = a5 * cosomm;
    const double x8 = a6 * cosomm;

    BodyTerms b{};
    // z31 to z33 come first because z1 to z3 are built on them.
    b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
    b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
    b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
    b.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    b.z12 = -6.0 * (a1 * a6 + a3 * a5) +
            emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    b.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    b.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    b.z22 =
        6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    b.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // The second step for z1 to z3: each right side reads the value set above, doubles it and adds
    // a share of z31 to z33, so these lines must run exactly once and after the first step.
    b.z1 = b.z1 + b.z1 + betasq * b.z31;
    b.z2 = b.z2 + b.z2 + betasq * b.z32;
    b.z3 = b.z3 + b.z3 + betasq * b.z33;
    // The order matters: s2 and s4 need s3, and s1 needs s4.
    b.s3 = cc * xnoi;
    b.s2 = -0.5 * b.s3 / rtemsq;
    b.s4 = b.s3 * rtemsq;
    b.s1 = -15.0 * em * b.s4;
    b.s5 = x1 * x3 + x2 * x4;
    b.s6 = x2 * x3 + x1 * x4;
    b.s7 = x2 * x4 - x1 * x3;
    return b;
}

// Prepares the factors for BodyPeriodics: those ending in 2 and 3 multiply its f2 and f3, and
// those ending in 4 its sinzf. emsq belongs to the satellite, whereas ecc, zm0 and rate describe
// the body's own orbit.
LongPeriodTerms LongPeriodOf(const BodyTerms& b, double emsq, double zm0, double ecc, double rate) {
    LongPeriodTerms p;
    p.e2 = 2.0 * b.s1 * b.s6;
    p.e3 = 2.0 * b.s1 * b.s7;
    p.i2 = 2.0 * b.s2 * b.z12;
    p.i3 = 2.0 * b.s2 * (b.z13 - b.z11);
    p.l2 = -2.0 * b.s3 * b.z2;
    p.l3 = -2.0 * b.s3 * (b.z3 - b.z1);
    p.l4 = -2.0 * b.s3 * (-21.0 - 9.0 * emsq) * ecc;
    p.gh2 = 2.0 * b.s4 * b.z32;
    p.gh3 = 2.0 * b.s4 * (b.z33 - b.z31);
    p.gh4 = -18.0 * b.s4 * ecc;
    p.h2 = -2.0 * b.s2 * b.z22;
    p.h3 = -2.0 * b.s2 * (b.z23 - b.z21);
    p.zm0 = zm0;
    p.ecc = ecc;
    p.rate = rate;
    return p;
}

// One body's share of the long-period periodics t minutes after the epoch.
struct Periodics {
    double e, i, l, gh, h;
};

Periodics BodyPeriodics(const LongPeriodTerms& p, double t) {
    const double zm = p.zm0 + p.rate * t;
    // Goes from mean to true anomaly by the first term of the series, 2 e sin M, which is enough
    // for orbits this round: at most 0.11 rad for the Moon.
    const double zf = zm + 2.0 * p.ecc * std::sin(zm);
    const double sinzf = std::sin(zf);
    // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms swing twice in each
    // orbit of the body, the sinzf terms once.
    const double f2 = 0.5 * sinzf * sinzf - 0.25;
    const double f3 = -0.5 * sinzf * std::cos(zf);
    return {p.e2 * f2 + p.e3 * f3, p.i2 * f2 + p.i3 * f3, p.l2 * f2 + p.l3 * f3 + p.l4 * sinzf,
            p.gh2 * f2 + p.gh3 * f3 + p.gh4 * sinzf, p.h2 * f2 + p.h3 * f3};
}

// Below about 3 degrees of inclination the node is ill defined: no rate of its own.
bool NearEquatorial(double inclination) {
    // The second test catches retrograde orbits within 3 degrees of 180, where sin i is just as
    // small.
    return inclination < 5.2359877e-2 || inclination > std::numbers::pi - 5.2359877e-2;
}

}  // namespace

DeepSpaceTerms StartDeepSpace(const DeepSpaceStart& s) {
    DeepSpaceTerms t;
    const double nm = s.noUnkozai, em = s.ecco;
    const double snodm = std::sin(s.nodeo), cnodm = std::cos(s.nodeo);
    const double sinomm = std::sin(s.argpo), cosomm = std::cos(s.argpo);
    const double sinim = std::sin(s.inclo), cosim = std::cos(s.inclo);
    const double emsq = em * em;

    // The Moon's node and orbit orientation at the epoch.
    const double day = s.epoch + 18261.5;
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
    // The cosine stays between 0.878 and 0.949, so the Moon's inclination to the equator runs from
    // about 18 to 29 degrees. zsinil is thus at least 0.31 and the divisions by it below are
    // harmless.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    // zsinhl stays below 0.3 in size, so the root is real, and its positive sign is right because
    // the node stays near zero.
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    // atan2 keeps the quadrant that a plain arctangent would lose; the next line turns the angle
    // into the Moon's argument of perigee.
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx), zsingl = std::sin(zx);

    const double xnoi = 1.0 / nm;
    // The Sun's orientation is constant and its node is zero, so the satellite's own node goes in
    // unchanged.
    const BodyTerms sun =
        BodyCoefficients(0.1945905, -0.98088458, 0.91744867, 0.39785416, cnodm, snodm, 2.9864797e-6,
                         xnoi, cosim, sinim, cosomm, sinomm, em, emsq);
    // The two sums are the cosine and sine of the satellite's node minus the Moon's, by the
    // addition theorems.
    const BodyTerms moon =
        BodyCoefficients(zcosgl, zsingl, zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm,
                         snodm * zcoshl - cnodm * zsinhl, 4.7968065e-7, xnoi, cosim, sinim, cosomm,
                         sinomm, em, emsq);

    t.moon =
        LongPeriodOf(moon, emsq, std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi), zel, znl);
    t.sun = LongPeriodOf(sun, emsq, std::fmod(6.2565837 + 0.017201977 * day, kTwoPi), zes, zns);

    // Secular rates: the Sun's, then the Moon's added.
    const double ses = sun.s1 * zns * sun.s5;
    const double sis = sun.s2 * zns * (sun.z11 + sun.z13);
    const double sls = -zns * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * emsq);
    const double sghs = sun.s4 * zns * (sun.z31 + sun.z33 - 6.0);
    double shs = -zns * sun.s2 * (sun.z21 + sun.z23);
    // Zeroed before the division, so a small sin i cannot blow up the node's rate. The next test
    // guards against sin i being exactly zero.
    if (NearEquatorial(s.inclo)) shs = 0.0;
    if (sinim != 0.0) shs = shs / sinim;
    // shs is already divided by sin i here and is the node's rate; cos i times it is taken out of
    // the perigee's rate.
    const double sgs = sghs - cosim * shs;

    t.dedt = ses + moon.s1 * znl * moon.s5;
    t.didt = sis + moon.s2 * znl * (moon.z11 + moon.z13);
    t.dmdt = sls - znl * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * emsq);
    const double sghl = moon.s4 * znl * (moon.z31 + moon.z33 - 6.0);
    double shll = -znl * moon.s2 * (moon.z21 + moon.z23);
    if (NearEquatorial(s.inclo)) shll = 0.0;
    t.domdt = sgs + sghl;
    t.dnodt = shs;
    if (sinim != 0.0) {
        // The same correction as for the Sun, but shll is not yet divided by sin i, hence the
        // quotient.
        t.domdt = t.domdt - cosim / sinim * shll;
        t.dnodt = t.dnodt + shll / sinim;
    }

    // The values are matched to the struct's fields by position, so their order must follow its
    // declaration. The last three are the rates just finished, which is why this call comes at the
    // end.
    t.resonance = StartResonance({nm, em, emsq, s.ecco, s.ecco * s.ecco, cosim, sinim, s.inclo,
                                  s.nodeo, s.argpo, s.mo, s.noUnkozai, s.gsto, s.mdot, s.nodedot,
                                  s.argpdot, t.dmdt, t.domdt, t.dnodt});
    return t;
}

void AddDeepSpaceSecular(DeepSpaceTerms& terms, const DeepSpaceStart& start, double t, double& em,
                         double& argpm, double& inclm, double& mm, double& nodem, double& nm) {
    em = em + terms.dedt * t;
    inclm = inclm + terms.didt * t;
    argpm = argpm + terms.domdt * t;
    nodem = nodem + terms.dnodt * t;
    mm = mm + terms.dmdt * t;
    // Comes after the rates are added, since it is given the node and perigee at time t. With kind
    // 0 the mean motion nm stays as it came in.
    if (terms.resonance.kind != 0)
        IntegrateResonance(terms.resonance, t, start.noUnkozai, start.gsto, start.argpo,
                           start.argpdot, nodem, argpm, mm, nm);
}

void AddLunarSolarPeriodics(const DeepSpaceTerms& d, double t, double& ep, double& inclp,
                            double& nodep, double& argpp, double& mp) {
    const Periodics sun = BodyPeriodics(d.sun, t);
    const Periodics moon = BodyPeriodics(d.moon, t);
    const double pe = sun.e + moon.e;
    const double pinc = sun.i + moon.i;
    const double pl = sun.l + moon.l;
    double pgh = sun.gh + moon.gh;
    double ph = sun.h + moon.h;

    inclp = inclp + pinc;
    ep = ep + pe;
    // Taken after the inclination is corrected; the test below also uses the corrected value.
    const double sinip = std::sin(inclp), cosip = std::cos(inclp);
    if (inclp >= 0.2) {
        // ph must be divided first, as the next line needs the node's true change. From 0.2 rad
        // (11.5 degrees) this enlarges it at most fivefold on the low side.
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        argpp = argpp + pgh;
        nodep = nodep + ph;
        mp = mp + pl;
        return;
    }
    // Low inclination: Lyddane's form, through the node's direction cosines, so that a node
    // that swings through the quadrants stays continuous.
    const double sinop = std::sin(nodep), cosop = std::cos(nodep);
    // sin i times the sine and cosine of the node. The corrections are added to these two
    // components, so nothing is divided by a small sin i.
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    nodep = std::fmod(nodep, kTwoPi);
    // The sum of mean anomaly, perigee and cos i times the node, still with the old node. It stays
    // well defined where the node and perigee alone do not.
    double xls = mp + argpp + cosip * nodep;
    const double dls = pl + pgh - pinc * nodep * sinip;
    xls = xls + dls;
    const double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    // atan2 answers between -pi and pi, so a whole turn is added or taken off to stay near the old
    // node. With 6.2 before and -0.06 now, the gap of 6.26 exceeds pi and the node becomes 6.223.
    if (std::fabs(xnoh - nodep) > std::numbers::pi) {
        if (nodep < xnoh)
            nodep = nodep + kTwoPi;
        else
            nodep = nodep - kTwoPi;
    }
    mp = mp + pl;
    // The perigee is what remains of the sum once the new mean anomaly and node are taken out, so
    // mp and nodep must be final by now.
    argpp = xls - mp - cosip * nodep;
}

}  // namespace tav
