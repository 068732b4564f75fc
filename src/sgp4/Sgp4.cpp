/*
 * Computes a satellite's position and velocity at a time from its mean elements, with SGP4 near
 * the Earth and SDP4 for periods of 225 minutes and more. The constructor checks the elements and
 * works out once what does not depend on time: the recovered mean motion, the drag and secular
 * coefficients and the deep-space terms. Propagate then applies the secular changes, the
 * long-period terms, Kepler's equation and the short-period terms, in that order, since each stage
 * works on the elements left by the one before. The constructor ends with a run at the epoch, and
 * an error found by then is returned by each later Propagate.
 */
#include "sgp4/Sgp4.h"

#include <cmath>
#include <numbers>

#include "sgp4/Frames.h"
#include "sgp4/Wgs72.h"

namespace tav {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double x2o3 = 2.0 / 3.0;
// Where 1 + cos i vanishes (a retrograde equatorial orbit) this stands for it.
constexpr double temp4 = 1.5e-12;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The constructor calls this with the epoch's inclination and Propagate with the one moved by the
// Moon and Sun, so the guard near 180 degrees holds for both.
double LongPeriodCoefficient(double sinio, double cosio) {
    const double denominator = std::fabs(cosio + 1.0) > temp4 ? 1.0 + cosio : temp4;
    return -0.25 * kJ3OverJ2 * sinio * (3.0 + 5.0 * cosio) / denominator;
}

}  // namespace

const char* Sgp4ErrorText(Sgp4Error error) {
    switch (error) {
        case Sgp4Error::None:
            return "no error";
        case Sgp4Error::Eccentricity:
            return "eccentricity out of range";
        case Sgp4Error::MeanMotion:
            return "mean motion not positive";
        case Sgp4Error::PerturbedEccentricity:
            return "perturbed eccentricity out of range";
        case Sgp4Error::SemiLatusRectum:
            return "semi-latus rectum negative";
        case Sgp4Error::Decayed:
            return "decayed";
        case Sgp4Error::NotFinite:
            return "elements not finite";
        case Sgp4Error::NoRealOrbit:
            return "no real orbit";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new enumerator lacks its case.
    return "unknown error";
}

double Sgp4EpochDays(int year, double dayOfYear) {
    // Through the calendar date and the time of day, as the sets' epochs were turned into Julian
    // dates when the model was fitted: for SDP4's lunar terms on orbits of weeks an epoch that
    // differs in the last bits moves the position by micrometres to millimetres.
    static constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int dayNumber = static_cast<int>(std::floor(dayOfYear));
    // Holds from 1901 to 2099, as 2000 was a leap year.
    const bool leap = year % 4 == 0;
    int month = 1, sum = 0;
    // Day 60 is 1 March in 2023, where January and February sum to 59, but 29 February in 2024.
    // The bound on month leaves a day past the year's end in December.
    while (month < 12) {
        const int length = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
        if (sum + length >= dayNumber) break;
        sum += length;
        ++month;
    }
    const int day = dayNumber - sum;
    double temp = (dayOfYear - dayNumber) * 24.0;
    const double hour = std::floor(temp);
    temp = (temp - hour) * 60.0;
    const double minute = std::floor(temp);
    const double second = (temp - minute) * 60.0;
    const double julian = 367.0 * year -
                          std::floor((7 * (year + std::floor((month + 9) / 12.0))) * 0.25) +
                          std::floor(275 * month / 9.0) + day + 1721013.5;
    const double fraction = ((second / 60.0 + minute) / 60.0 + hour) / 24.0;
    // Takes off the Julian date of 1949 December 31 00:00. For 1950 and day 1.0 julian is
    // 2433282.5, so the result is 1.0.
    return julian + fraction - 2433281.5;
}

Sgp4::Sgp4(const Sgp4Elements& el)
    : epoch_(el.epochDays),
      bstar_(el.bstar),
      ecco_(el.eccentricity),
      inclo_(el.inclination),
      nodeo_(el.raan),
      argpo_(el.argPerigee),
      mo_(el.meanAnomaly),
      noUnkozai_(0.0),
      gsto_(0.0) {
    // Finiteness is tested first because a NaN compares false and would pass both range checks
    // below.
    for (double v : {el.epochDays, el.bstar, el.eccentricity, el.inclination, el.raan,
                     el.argPerigee, el.meanAnomaly, el.meanMotion}) {
        if (!std::isfinite(v)) {
            initError_ = Sgp4Error::NotFinite;
            return;
        }
    }
    if (el.meanMotion <= 0.0) {
        initError_ = Sgp4Error::MeanMotion;
        return;
    }
    // An eccentricity of 1 would make omeosq zero, and it is divided by below.
    if (ecco_ < 0.0 || ecco_ >= 1.0) {
        initError_ = Sgp4Error::Eccentricity;
        return;
    }

    // Recover the original mean motion and semi-major axis from Kozai's mean motion.
    const double eccsq = ecco_ * ecco_;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(inclo_);
    const double cosio2 = cosio * cosio;
    // A first semi-major axis in Earth radii by Kepler's third law. The J2 correction del is found
    // with it, then again with the corrected axis adel, before it is applied to the mean motion.
    const double ak = std::pow(kXke / el.meanMotion, x2o3);
    const double d1 = 0.75 * kJ2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    noUnkozai_ = el.meanMotion / (1.0 + del);
    const double ao = std::pow(kXke / noUnkozai_, x2o3);
    ao_ = ao;
    const double sinio = std::sin(inclo_);
    const double po = ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    // Works out to 3 cosio2 - 1, the form in which Propagate recomputes it for deep space.
    con41_ = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = ao * (1.0 - ecco_);
    // Adding 2433281.5 turns the day count back into a Julian date.
    gsto_ = GreenwichSiderealAngle(epoch_ + 2433281.5);

    // The atmosphere's density function: s from 78 km, lowered for low perigees.
    simple_ = rp < 220.0 / kEarthRadiusKm + 1.0;
    double sfour = 78.0 / kEarthRadiusKm + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / kEarthRadiusKm, 4.0);
    const double perige = (rp - 1.0) * kEarthRadiusKm;
    // Inside this block sfour is in km, and its last line brings it to Earth radii from the
    // centre. A perigee at 140 km gives 62 km; the pieces meet at 156 km (78) and at 98 km (20).
    if (perige < 156.0) {
        sfour = perige - 78.0;
        if (perige < 98.0) sfour = 20.0;
        qzms24 = std::pow((120.0 - sfour) / kEarthRadiusKm, 4.0);
        sfour = sfour / kEarthRadiusKm + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    eta_ = ao * ecco_ * tsi;
    const double etasq = eta_ * eta_;
    const double eeta = ecco_ * eta_;
    // eta_ exceeds 1 when the perigee lies below sfour; the absolute value keeps the power of 3.5
    // real.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * noUnkozai_ *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * kJ2 * tsi / psisq * con41_ * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1_ = bstar_ * cc2;
    double cc3 = 0.0;
    // Divides by the eccentricity, so for a nearly circular orbit cc3 stays 0, and omgcof_ with
    // it.
    if (ecco_ > 1.0e-4) cc3 = -2.0 * coef * tsi * kJ3OverJ2 * noUnkozai_ * sinio / ecco_;
    x1mth2_ = 1.0 - cosio2;
    // cc4_ and cc5_ leave out the drag term bstar_, which Propagate multiplies in; cc1_ already
    // holds it.
    cc4_ = 2.0 * noUnkozai_ * coef1 * ao * omeosq *
           (eta_ * (2.0 + 0.5 * etasq) + ecco_ * (0.5 + 2.0 * etasq) -
            kJ2 * tsi / (ao * psisq) *
                (-3.0 * con41_ * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo_)));
    cc5_ = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates of the mean anomaly, perigee and node from J2 and J4.
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * kJ2 * pinvsq * noUnkozai_;
    const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
    const double temp3 = -0.46875 * kJ4 * pinvsq * pinvsq * noUnkozai_;
    mdot_ = noUnkozai_ + 0.5 * temp1 * rteosq * con41_ +
            0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
               temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    // Each part carries cos i, so the node of a polar orbit stands still under these terms.
    nodedot_ =
        xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    omgcof_ = bstar_ * cc3 * std::cos(argpo_);
    // eeta goes with the square of the eccentricity and is 0 on a circle. Left at 0, xmcof_
    // removes delm in Propagate.
    if (ecco_ > 1.0e-4) xmcof_ = -x2o3 * coef * bstar_ / eeta;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    xlcof_ = LongPeriodCoefficient(sinio, cosio);
    aycof_ = -0.5 * kJ3OverJ2 * sinio;
    // delmo_ and sinmao_ are the values at the epoch, which Propagate subtracts so that its
    // periodic drag corrections vanish at t = 0.
    const double delmotemp = 1.0 + eta_ * std::cos(mo_);
    delmo_ = delmotemp * delmotemp * delmotemp;
    sinmao_ = std::sin(mo_);
    x7thm1_ = 7.0 * cosio2 - 1.0;

    if (kTwoPi / noUnkozai_ >= 225.0) {
        deepSpace_ = true;
        simple_ = true;
        // Needs the secular rates and gsto_ from above, so it cannot move up. The values are
        // matched to DeepSpaceStart by position and are all doubles: reordering its fields would
        // still compile, here and in Propagate.
        deep_ = StartDeepSpace({epoch_, ecco_, inclo_, nodeo_, argpo_, mo_, noUnkozai_, gsto_,
                                mdot_, nodedot_, argpdot_});
    }

    // The higher powers of time in the drag series, for near-earth orbits with a perigee of 220 km
    // or more; otherwise the coefficients stay 0 and Propagate skips them.
    if (!simple_) {
        const double cc1sq = cc1_ * cc1_;
        d2_ = 4.0 * ao * tsi * cc1sq;
        const double temp = d2_ * tsi * cc1_ / 3.0;
        d3_ = (17.0 * ao + sfour) * temp;
        d4_ = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * cc1_;
        t3cof_ = d2_ + 2.0 * cc1sq;
        t4cof_ = 0.25 * (3.0 * d3_ + cc1_ * (12.0 * d2_ + 10.0 * cc1sq));
        t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * cc1_ * d3_ + 6.0 * d2_ * d2_ +
                        15.0 * cc1sq * (2.0 * d2_ + cc1sq));
    }

    // initError_ is still None here, so this run goes through the whole model. A set already below
    // the Earth's radius at its epoch is refused for other times too.
    initError_ = Propagate(0.0).error;
}

// Position and velocity stay zero on an error, except for Decayed found at the asked time, which
// comes with its state. Decayed found at the epoch gives zeros, since the early return below fills
// in only the error.
Sgp4State Sgp4::Propagate(double t) {
    Sgp4State out;
    if (initError_ != Sgp4Error::None) {
        out.error = initError_;
        return out;
    }
    // The model's unit of velocity in km/s, about 7.9.
    const double vkmpersec = kEarthRadiusKm * kXke / 60.0;

    // Secular gravity and atmospheric drag.
    const double xmdf = mo_ + mdot_ * t;
    const double argpdf = argpo_ + argpdot_ * t;
    const double nodedf = nodeo_ + nodedot_ * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + nodecf_ * t2;
    // Drag acts through three factors: tempa scales the semi-major axis by its square, tempe is
    // taken from the eccentricity, and templ moves the mean longitude on.
    double tempa = 1.0 - cc1_ * t;
    double tempe = bstar_ * cc4_ * t;
    double templ = t2cof_ * t2;
    if (!simple_) {
        const double delomg = omgcof_ * t;
        const double delmtemp = 1.0 + eta_ * std::cos(xmdf);
        const double delm = xmcof_ * (delmtemp * delmtemp * delmtemp - delmo_);
        const double temp = delomg + delm;
        // What the mean anomaly gains the perigee loses, so their sum, and with it the mean
        // longitude, is unchanged.
        mm = xmdf + temp;
        argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        tempe = tempe + bstar_ * cc5_ * (std::sin(mm) - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }
    double nm = noUnkozai_;
    double em = ecco_;
    double inclm = inclo_;
    const DeepSpaceStart start{epoch_,     ecco_, inclo_, nodeo_,   argpo_,  mo_,
                               noUnkozai_, gsto_, mdot_,  nodedot_, argpdot_};
    // The resonance works from the node and perigee of this time, so the secular terms must be in
    // them already.
    if (deepSpace_) AddDeepSpaceSecular(deep_, start, t, em, argpm, inclm, mm, nodem, nm);

    // Written as a negation so that a NaN fails too, as are the tests of em and pl below.
    if (!(nm > 0.0)) {
        out.error = Sgp4Error::MeanMotion;
        return out;
    }
    // Only the deep-space terms move the mean motion: near the Earth its axis is the epoch's.
    const double am = (deepSpace_ ? std::pow(kXke / nm, x2o3) : ao_) * tempa * tempa;
    // The axis has been scaled by drag, so the mean motion is taken anew to match it; the
    // short-period velocity terms use this value.
    nm = kXke / std::pow(am, 1.5);
    em = em - tempe;
    // A slightly negative eccentricity passes and is raised to the floor below: -0.0005 goes on,
    // -0.002 is an error.
    if (!(em < 1.0 && em >= -0.001)) {
        out.error = Sgp4Error::Eccentricity;
        return out;
    }
    if (em < 1.0e-6) em = 1.0e-6;  // the long-period terms divide by it
    mm = mm + noUnkozai_ * templ;
    double xlm = mm + argpm + nodem;
    nodem = std::fmod(nodem, kTwoPi);
    argpm = std::fmod(argpm, kTwoPi);
    xlm = std::fmod(xlm, kTwoPi);
    // Taken back from the reduced sum, so that the three angles still add up to xlm but for whole
    // turns.
    mm = std::fmod(xlm - argpm - nodem, kTwoPi);

    // Lunar and solar long-period periodics.
    double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
    double sinip = std::sin(inclm), cosip = std::cos(inclm);
    // Near the Earth the inclination stays at the epoch's, so the stored coefficients serve. For
    // deep space the block below must replace each one that depends on it.
    double aycof = aycof_, xlcof = xlcof_, con41 = con41_, x1mth2 = x1mth2_, x7thm1 = x7thm1_;
    if (deepSpace_) {
        AddLunarSolarPeriodics(deep_, t, ep, xincp, nodep, argpp, mp);
        // A negative inclination describes the same plane as the positive one with the node half a
        // turn on. The perigee goes back by as much, so the sum of the angles in xl is kept.
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep = nodep + std::numbers::pi;
            argpp = argpp - std::numbers::pi;
        }
        if (ep < 0.0 || ep > 1.0) {
            out.error = Sgp4Error::PerturbedEccentricity;
            return out;
        }
        sinip = std::sin(xincp);
        cosip = std::cos(xincp);
        aycof = -0.5 * kJ3OverJ2 * sinip;
        xlcof = LongPeriodCoefficient(sinip, cosip);
        const double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }

    // Long-period periodics of J3.
    const double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    const double aynl = ep * std::sin(argpp) + temp * aycof;
    const double xl = mp + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation in the modified elements; steps kept below 0.95 rad so that Newton's
    // method cannot overshoot at high eccentricity.
    const double u = std::fmod(xl - nodep, kTwoPi);
    // The large start value of tem5 only lets the loop begin. Once converged, sineo1 and coseo1
    // belong to the angle before the last step, which differs by less than 1e-12.
    double eo1 = u, tem5 = 9999.9, sineo1 = 0.0, coseo1 = 0.0;
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        // tem5 is first the derivative of Kepler's equation and on the next line the Newton step.
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
    }

    // Short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    // The J3 term in aynl can carry el2 past 1, and the square roots of pl and of 1 - el2 need it
    // at or below.
    if (!(pl >= 0.0)) {
        out.error = Sgp4Error::SemiLatusRectum;
        return out;
    }
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    // Sine and cosine of the angle from the node to the satellite, found without dividing by the
    // eccentricity.
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * kJ2 * temp;
    const double temp2 = temp1 * temp;

    // The J2 corrections from here on use sin2u and cos2u of the uncorrected angle, even after su
    // itself changes on the next line.
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su = su - 0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kXke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kXke;

    // Orientation vectors and the state.
    const double sinsu = std::sin(su), cossu = std::cos(su);
    const double snod = std::sin(xnode), cnod = std::cos(xnode);
    const double sini = std::sin(xinc), cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    // uv points from the Earth's centre to the satellite and vv at right angles to it in the
    // orbit's plane, forward. With su, xnode and xinc at 0 they are the x and y axes; mvt is the
    // speed along uv and rvdot along vv.
    const Vec3 uv{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
    const Vec3 vv{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
    const double mr = mrt * kEarthRadiusKm;
    out.position = {mr * uv.x, mr * uv.y, mr * uv.z};
    out.velocity = {(mvt * uv.x + rvdot * vv.x) * vkmpersec,
                    (mvt * uv.y + rvdot * vv.y) * vkmpersec,
                    (mvt * uv.z + rvdot * vv.z) * vkmpersec};
    // The whole state is reset first, so no infinite or NaN component reaches the caller.
    if (!Finite(out.position) || !Finite(out.velocity)) {
        out = {};
        out.error = Sgp4Error::NotFinite;
        return out;
    }
    // Below the Earth's radius the set has decayed; the state is still given.
    if (mrt < 1.0) out.error = Sgp4Error::Decayed;
    return out;
}

}  // namespace tav
