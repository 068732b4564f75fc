// The SGP4 pass search against a scan of every second of the same model, and the property its
// skip bound stands on.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "BruteScan.h"
#include "RealSets.h"
#include "events/Sgp4Passes.h"
#include "events/Sgp4ScanBounds.h"
#include "events/TwoBodyCrossing.h"
#include "sgp4/Sgp4Set.h"
#include "sgp4/Wgs72.h"

namespace tav {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
const Observer kZeviri{51.9, 8.9, 0.0};

LookState LookAt(Sgp4& model, const Sgp4Elements& e, const Observer& o, double t,
                 Sgp4Error* error = nullptr) {
    const Sgp4State s = model.Propagate(MinutesSinceEpoch(e, t));
    if (error != nullptr) *error = s.error;
    return LookFrom(o, ObserverPosition(o), EarthFixedOf(s, t + kDayNumberJulian));
}

// A failing model ends the scan, and a pass in progress with it.
std::vector<BrutePass> BruteForce(const ElementSet& set, const Observer& o, double start,
                                  double end) {
    const Sgp4Elements e = Sgp4ElementsOf(set);
    Sgp4 model(e);
    return BruteScan(
        [&](double t) -> std::optional<double> {
            Sgp4Error error;
            const double el = LookAt(model, e, o, t, &error).elevation;
            if (error != Sgp4Error::None) return std::nullopt;
            return el;
        },
        start, end);
}

ElementSet WithDrag(ElementSet set, double bstar, double meanMotion) {
    set.bstar = bstar;
    set.hasBstar = true;
    set.meanMotion = meanMotion;
    return set;
}

struct BruteCase {
    const char* what;
    ElementSet set;
    double start;
    double hours;
    bool sharpPeaks;  // the TCA is defined to the second (not a geostationary plateau)
    Observer observer = kZeviri;
};

TEST(Sgp4PassesTest, FindsWhatAScanOfEverySecondFinds) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const BruteCase cases[] = {
        {"low orbit", iss, kJan20, 12.0, true},
        {"low orbit from a mountain", iss, kJan20, 12.0, true, {46.5, 7.98, 3454.0}},
        {"grazing pass", RealSet("IRIDIUM 125 [+]"), kJan20 + 3.5 / 24, 1.5, true},
        {"Molniya", RealSet("MOLNIYA 1-29"), kJan20, 24.0, true},
        {"geostationary", RealSet("METEOSAT-8 (MSG-1)"), kJan20, 4.0, false},
        {"retrograde, southern observer",
         RealSet("NOAA 15"),
         kJan20,
         24.0,
         true,
         {-33.9, 18.4, 0.0}},
        // Comes down within the day: its last pass ends where the model fails.
        {"decaying, large B*", WithDrag(iss, 0.02, 16.1), kJan20 + 1.0, 24.0, true},
    };
    for (const BruteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const double end = c.start + c.hours / 24.0;
        const Sgp4PassSearch search = FindSgp4Passes(TableOf({c.set}), c.observer, c.start, end);
        // A pass that ends where the model fails ends at the last second it still gives.
        ExpectFindsWhatTheScanFinds(search.passes, BruteForce(c.set, c.observer, c.start, end),
                                    {0.01, 1.001, 1.001, c.sharpPeaks});
    }
}

// The two-body guess a leap is placed by lies within two seconds of SGP4's own rise and set, from
// ten minutes before the rise (the rise) and from just after it (the set), over a day of
// low passes.
TEST(Sgp4PassesTest, TheTwoBodyGuessLiesNearTheCrossings) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const Sgp4Elements e = Sgp4ElementsOf(iss);
    Sgp4 model(e);
    const Vec3 site = ObserverPosition(kZeviri), zenith = ZenithOf(kZeviri);
    const double k = site.x * zenith.x + site.y * zenith.y + site.z * zenith.z;
    const auto fixed = [&](double t) {
        return EarthFixedOf(model.Propagate(MinutesSinceEpoch(e, t)), t + kDayNumberJulian);
    };
    const Sgp4PassSearch search = FindSgp4Passes(TableOf({iss}), kZeviri, kJan20, kJan20 + 1.0);
    int whole = 0;
    for (const PrecisePass& p : search.passes) {
        if (p.startsBefore || p.endsAfter) continue;
        ++whole;
        const double before = p.aos - 600.0 * kSecond, after = p.aos + 10.0 * kSecond;
        const auto rise = TwoBodyCrossing(fixed(before), zenith, k, 600.0, true);
        const auto set = TwoBodyCrossing(fixed(after), zenith, k, p.durationSeconds, false);
        ASSERT_TRUE(rise && set);
        EXPECT_NEAR(before + rise->seconds * kSecond, p.aos, 2.0 * kSecond);
        EXPECT_NEAR(after + set->seconds * kSecond, p.los, 2.0 * kSecond);
    }
    EXPECT_GE(whole, 4);
}

// The decaying set's end is noted once, at the time the model gives out; a set refused at its
// epoch is noted and searched no further.
TEST(Sgp4PassesTest, FailingSetsAreNotedOnce) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    ElementSet absurd = iss;
    absurd.meanMotion = 1e6;
    const Sgp4PassSearch search = FindSgp4Passes(TableOf({WithDrag(iss, 0.02, 16.1), absurd, iss}),
                                                 kZeviri, kJan20 + 1.0, kJan20 + 2.0);
    ASSERT_EQ(search.notes.size(), 2u);
    EXPECT_EQ(search.notes[0].slot, 1);
    EXPECT_FALSE(search.notes[0].atEpoch);
    EXPECT_EQ(search.notes[0].reason, "decayed");
    EXPECT_GT(search.notes[0].atUtc, kJan20 + 1.0);
    EXPECT_LT(search.notes[0].atUtc, kJan20 + 2.0);
    EXPECT_EQ(search.notes[1].slot, 2);
    EXPECT_TRUE(search.notes[1].atEpoch);
    for (const PrecisePass& p : search.passes) {
        EXPECT_NE(p.slot, 2);
        if (p.slot == 1) {
            EXPECT_LE(p.los, search.notes[0].atUtc);
        }
    }
}

// Where the elevation peaks within a second of t, seconds from t: the zero of the slope of the
// least-squares cubic through its samples every millisecond (SGP4's elevations jitter by a
// millionth of a degree from one millisecond to the next, which a single sample would follow).
double PeakOffset(Sgp4& model, const Sgp4Elements& e, const Observer& o, double t) {
    double m[4][5] = {};
    const double top = LookAt(model, e, o, t).elevation;
    for (int k = -1000; k <= 1000; ++k) {
        const double x = k * 1e-3;
        const double y = LookAt(model, e, o, t + x * kSecond).elevation - top;
        const double powers[4] = {1.0, x, x * x, x * x * x};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) m[i][j] += powers[i] * powers[j];
            m[i][4] += powers[i] * y;
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int r = i + 1; r < 4; ++r) {
            const double f = m[r][i] / m[i][i];
            for (int j = i; j < 5; ++j) m[r][j] -= f * m[i][j];
        }
    }
    double c[4];
    for (int i = 3; i >= 0; --i) {
        c[i] = m[i][4];
        for (int j = i + 1; j < 4; ++j) c[i] -= m[i][j] * c[j];
        c[i] /= m[i][i];
    }
    double x = -c[1] / (2.0 * c[2]);
    for (int i = 0; i < 8; ++i)
        x -= (c[1] + 2.0 * (c[2] + 1.5 * c[3] * x) * x) / (2.0 * c[2] + 6.0 * c[3] * x);
    return x;
}

// The TCA of near-circular orbits' passes, high and grazing, from a few evaluations: within a
// millisecond of the elevation's peak (SGP4's velocity lies off its position's derivative by
// enough to move a flat peak's rate zero by tens of milliseconds), and the pass's highest
// elevation is the look at it.
TEST(Sgp4PassesTest, TheTcaIsThePeakToAMillisecond) {
    const struct {
        const char* name;
        double start, hours;
    } cases[] = {{"ISS (ZARYA)", kJan20, 24.0},
                 {"JAS-2 (FO-29)", kJan20, 72.0},  // velocity off most, on flat peaks
                 {"IRIDIUM 125 [+]", kJan20, 24.0},
                 {"NOAA 15", kJan20, 24.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementSet set = RealSet(c.name);
        const auto search = MakeSgp4PassSource(set, 1, kZeviri, c.start, c.start + c.hours / 24.0);
        const Sgp4Elements e = Sgp4ElementsOf(set);
        Sgp4 model(e);
        int passes = 0, whole = 0;
        while (const std::optional<PrecisePass> pass = search->Next()) {
            ++passes;
            if (pass->startsBefore || pass->endsAfter) continue;
            ++whole;
            EXPECT_NEAR(PeakOffset(model, e, kZeviri, pass->tca), 0.0, 1e-3) << pass->maxElevation;
            EXPECT_EQ(LookAt(model, e, kZeviri, pass->tca).elevation, pass->maxElevation);
        }
        EXPECT_GE(whole, 4);
        EXPECT_LE(search->Evaluations().peak, 3.5 * passes);
    }
}

// The skip bound takes SGP4's velocity as the derivative of its position within
// kVelocityMargin: a central difference over a second across every real orbit says so, with
// room to spare.
TEST(Sgp4PassesTest, VelocityIsThePositionsDerivative) {
    const SatelliteTable& table = RealTable();
    double worst = 0.0;
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const Sgp4Elements e = Sgp4ElementsOf(table.slots[static_cast<std::size_t>(slot)]);
        Sgp4 model(e);
        const double period = 2.0 * M_PI / model.MeanMotion();
        for (double t = 0.0; t < 2.0 * 1440.0; t += period / 37.3) {
            const Sgp4State a = model.Propagate(t - 0.5 / 60.0),
                            b = model.Propagate(t + 0.5 / 60.0);
            const Sgp4State s = model.Propagate(t);
            const double dx = b.position.x - a.position.x - s.velocity.x;
            const double dy = b.position.y - a.position.y - s.velocity.y;
            const double dz = b.position.z - a.position.z - s.velocity.z;
            worst = std::max(worst, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }
    EXPECT_LT(worst, 0.25 * kVelocityMargin);
}

// The plane test takes the satellite within kPlaneSwing of the plane of one sample's position and
// velocity for an orbit, beyond the tilt of the velocity's margin and twice J2's precession:
// across every real orbit it stays within the precession alone, even without that tilt.
TEST(Sgp4PassesTest, TheSatelliteKeepsToItsSamplesPlane) {
    const SatelliteTable& table = RealTable();
    double worst = 0.0;
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const Sgp4Elements e = Sgp4ElementsOf(table.slots[static_cast<std::size_t>(slot)]);
        Sgp4 model(e);
        const double period = 2.0 * M_PI / model.MeanMotion();  // minutes
        const double a = std::pow(kXke / model.MeanMotion(), 2.0 / 3.0);
        const double p = a * (1.0 - e.eccentricity * e.eccentricity);
        const double precession = 3.0 * model.MeanMotion() * kJ2 / (p * p);  // rad/min
        for (double t0 = 0.0; t0 < 2.0 * 1440.0; t0 += 1440.0 / 3.1) {
            const Sgp4State s = model.Propagate(t0);
            const Vec3& r = s.position;
            const Vec3& v = s.velocity;
            const Vec3 n{r.y * v.z - r.z * v.y, r.z * v.x - r.x * v.z, r.x * v.y - r.y * v.x};
            const double h = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            for (double dt = 0.0; dt <= period; dt += period / 97.0) {
                const Vec3 q = model.Propagate(t0 + dt).position;
                const double off = std::asin((q.x * n.x + q.y * n.y + q.z * n.z) / h /
                                             std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z));
                worst = std::max(worst, std::fabs(off) - 2.0 * precession * dt);
            }
        }
    }
    EXPECT_LT(worst, 0.25 * kPlaneSwing);
}

// The bent proof takes SGP4's acceleration in the turning frame within kPullMargin of the
// two-body gravity plus the frame's terms: a second difference over half a minute (longer than
// the deep-space terms' steps of metres) across every real orbit lies within a quarter of that
// margin's share of the gravity.
TEST(Sgp4PassesTest, TheAccelerationIsGravityAndTheFramesTerms) {
    const SatelliteTable& table = RealTable();
    const double w = kEarthRotationRadS;
    constexpr double kStep = 30.0, kStep2 = kStep * kStep;  // s
    double worst = 0.0;
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const Sgp4Elements e = Sgp4ElementsOf(table.slots[static_cast<std::size_t>(slot)]);
        Sgp4 model(e);
        const double period = 2.0 * M_PI / model.MeanMotion();  // minutes
        for (double t = 0.0; t < 2.0 * 1440.0; t += period / 37.3) {
            const auto fixed = [&](double minutes) {
                const double day = e.epochDays - kDayNumberToSgp4Days + minutes / 1440.0;
                return EarthFixedOf(model.Propagate(minutes), day + kDayNumberJulian);
            };
            const EarthFixedState a = fixed(t - kStep / 60.0), s = fixed(t),
                                  b = fixed(t + kStep / 60.0);
            const Vec3& r = s.position;
            const Vec3& v = s.velocity;
            const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
            const double g = kMuKm3S2 / (radius * radius * radius);
            // Gravity, Coriolis and centrifugal acceleration about the z axis.
            const Vec3 expected{-g * r.x + 2.0 * w * v.y + w * w * r.x,
                                -g * r.y - 2.0 * w * v.x + w * w * r.y, -g * r.z};
            const double dx = (a.position.x - 2.0 * r.x + b.position.x) / kStep2 - expected.x;
            const double dy = (a.position.y - 2.0 * r.y + b.position.y) / kStep2 - expected.y;
            const double dz = (a.position.z - 2.0 * r.z + b.position.z) / kStep2 - expected.z;
            const double off = std::sqrt(dx * dx + dy * dy + dz * dz) / (g * radius);
            worst = std::max(worst, off);
        }
    }
    EXPECT_LT(worst, 0.25 * (kPullMargin - 1.0));
}

// The orbit's proof takes the angular momentum's size within kMomentumShare of a sample's for an
// orbit: across every real orbit it stays within a quarter of that.
TEST(Sgp4PassesTest, TheAngularMomentumKeepsItsSize) {
    const SatelliteTable& table = RealTable();
    double worst = 0.0;
    const auto momentum = [](const Sgp4State& s) {
        const Vec3& r = s.position;
        const Vec3& v = s.velocity;
        const Vec3 n{r.y * v.z - r.z * v.y, r.z * v.x - r.x * v.z, r.x * v.y - r.y * v.x};
        return std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    };
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const Sgp4Elements e = Sgp4ElementsOf(table.slots[static_cast<std::size_t>(slot)]);
        Sgp4 model(e);
        const double period = 2.0 * M_PI / model.MeanMotion();  // minutes
        for (double t0 = 0.0; t0 < 2.0 * 1440.0; t0 += 1440.0 / 3.1) {
            const double h0 = momentum(model.Propagate(t0));
            for (double dt = 0.0; dt <= period; dt += period / 97.0) {
                worst = std::max(worst, std::fabs(momentum(model.Propagate(t0 + dt)) / h0 - 1.0));
            }
        }
    }
    EXPECT_LT(worst, 0.25 * kMomentumShare);
}

// Every span the bounds prove from a sample, forwards and backwards, keeps the sample's side of
// the horizon at every second: low, retrograde, eccentric, half-day and geostationary orbits,
// from a day of samples; and each set keeps its own band throughout. What a sample's proof keeps
// for its later ones (its ScanPoint) gives the other way the span a fresh proof gives, and
// Proves answers as the span does either side of it.
TEST(Sgp4PassesTest, TheProvenSpansKeepTheirSide) {
    for (const char* name : {"ISS (ZARYA)", "NOAA 15", "IRIDIUM 125 [+]", "JAS-2 (FO-29)",
                             "MOLNIYA 1-29", "GPS BIIR-2  (PRN 13)", "METEOSAT-8 (MSG-1)"}) {
        SCOPED_TRACE(name);
        const ElementSet set = RealSet(name);
        const Sgp4Elements e = Sgp4ElementsOf(set);
        Sgp4 model(e);
        const Vec3 site = ObserverPosition(kZeviri), zenith = ZenithOf(kZeviri);
        Sgp4ScanBounds bounds(model.MeanMotion(), e.eccentricity, site, zenith);
        const auto at = [&](double t, double* rate) {
            const Sgp4State s = model.Propagate(MinutesSinceEpoch(e, t));
            const EarthFixedState fixed = EarthFixedOf(s, t + kDayNumberJulian);
            const Vec3& r = fixed.position;
            const Vec3& v = s.velocity;
            bounds.Saw(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z),
                       std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
            if (rate != nullptr) {
                *rate = fixed.velocity.x * zenith.x + fixed.velocity.y * zenith.y +
                        fixed.velocity.z * zenith.z;
            }
            return std::make_pair(fixed, (r.x - site.x) * zenith.x + (r.y - site.y) * zenith.y +
                                             (r.z - site.z) * zenith.z);
        };
        const double period = 2.0 * M_PI / model.MeanMotion() / 1440.0;  // days
        int proofs = 0;
        for (double t0 = kJan20; t0 < kJan20 + 1.0; t0 += period / 3.7) {
            double rate = 0.0;
            const auto [fixed, f] = at(t0, &rate);
            ScanPoint kept;
            for (const bool forward : {true, false}) {
                const double r = forward ? rate : -rate;
                const double span = bounds.ProvenSeconds(f, r, fixed, forward);
                ASSERT_EQ(bounds.ProvenSeconds(f, r, fixed, forward, nullptr, &kept), span);
                for (const double held : {0.0, 30.0}) {
                    ScanPoint point = kept;
                    EXPECT_TRUE(bounds.Proves(held, held + span, f, r, fixed, forward, &point));
                    EXPECT_FALSE(
                        bounds.Proves(held, held + span + 1.0, f, r, fixed, forward, &point));
                }
                proofs += span > 600.0;
                for (double s = 2.0; s < span; s += 2.0) {
                    const double t = t0 + (forward ? s : -s) * kSecond;
                    ASSERT_EQ(at(t, nullptr).second > 0.0, f > 0.0)
                        << (forward ? "forwards " : "backwards ") << s << " s of " << span;
                }
            }
        }
        EXPECT_GT(proofs, 0);
        EXPECT_TRUE(bounds.OwnBand());
    }
}

}  // namespace
}  // namespace tav
