// The SGP4 search hands its TCA sample to the pass's sky: the position it carries is the
// model's own at the TCA, and the sky made from it is the sky's own geometry to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/UtcTime.h"
#include "events/RealSets.h"
#include "events/SetPassSearch.h"
#include "events/Sgp4Model.h"
#include "sgp4/Sgp4.h"
#include "sgp4/Sgp4Set.h"
#include "sky/MarginBounds.h"
#include "sky/PassVisibility.h"

namespace tav {
namespace {

bool SameBits(const InertialVector& a, const InertialVector& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const PassGeometry& a, const PassGeometry& b) {
    return SameBits(a.satelliteKm, b.satelliteKm) && SameBits(a.observerKm, b.observerKm) &&
           SameBits(a.observerUp, b.observerUp) &&
           std::memcmp(&a.elevationDeg, &b.elevationDeg, sizeof(double)) == 0 &&
           std::memcmp(&a.azimuthDeg, &b.azimuthDeg, sizeof(double)) == 0;
}

InertialVector Teme(Sgp4& model, const Sgp4Elements& elements, double dayNumber) {
    const Sgp4State s = model.Propagate(MinutesSinceEpoch(elements, dayNumber));
    return {s.position.x, s.position.y, s.position.z};
}

TEST(CarriedTca, IsTheModelsOwnSampleThere) {
    // A circular low orbit (one peak from two samples), an eccentric deep-space one (the peak
    // from the values) and a low one whose passes are sampled along (the rate's zeros).
    const struct {
        const char* name;
        double days;
    } cases[] = {{"ISS (ZARYA)", 1.0}, {"MOLNIYA 1-29", 3.0}, {"NOAA 4 [-]", 1.0}};
    const Observer observer = ObserverAt(kQth);
    for (const auto& c : cases) {
        const ElementSet set = RealSet(c.name);
        const auto model = Sgp4ModelKind().Make(set, observer);
        const PassGeometryAt sky = model->Sky();
        const PassGeometryFrom from = model->SkyFrom();
        ASSERT_TRUE(from) << c.name;
        const Sgp4Elements elements = Sgp4ElementsOf(set);
        Sgp4 fresh(elements);
        SetPassSearch search(Sgp4ModelKind().Make(set, observer), 1, DayNumber{kJan20},
                             DayNumber{kJan20 + c.days});
        int passes = 0, carried = 0;
        long anewEvaluations = 0, reusedEvaluations = 0;
        while (const std::optional<PrecisePass> pass = search.Next()) {
            const std::string what = std::string(c.name) + " pass " + std::to_string(++passes);
            if (!pass->tcaSatelliteKm) continue;
            ++carried;
            // A model of its own, from the epoch, puts the satellite at the same place.
            EXPECT_TRUE(SameBits(*pass->tcaSatelliteKm, Teme(fresh, elements, pass->tca))) << what;
            // The sky from a position is the sky's own evaluation at the time it stands for.
            const double jd = JulianDateOf(DayNumber{pass->tca}).days;
            const InertialVector there = Teme(fresh, elements, DayNumberOf(JulianDate{jd}).days);
            EXPECT_TRUE(SameBits(from(jd, there), sky(jd))) << what;
            // The visibility takes it in place of one evaluation, and finds what it found.
            const KnownTca known{from(jd, *pass->tcaSatelliteKm), pass->onePeak};
            const auto reach = OrbitReachOf(set.meanMotion, set.eccentricity);
            const auto visible = [&](const KnownTca& given) {
                return FindPassVisibility(JulianDateOf(DayNumber{pass->aos}).days, jd,
                                          JulianDateOf(DayNumber{pass->los}).days, sky, {},
                                          reach ? &*reach : nullptr, given);
            };
            const PassVisibility anew = visible({}), reused = visible(known);
            anewEvaluations += anew.evaluations;
            reusedEvaluations += reused.evaluations;
            EXPECT_EQ(reused.visible, anew.visible) << what;
            EXPECT_NEAR(reused.startJd, anew.startJd, 1e-3 / 86400.0) << what;
            EXPECT_NEAR(reused.endJd, anew.endJd, 1e-3 / 86400.0) << what;
            EXPECT_NEAR(reused.maxElevationDeg, anew.maxElevationDeg, 1e-6) << what;
        }
        EXPECT_GE(passes, 2) << c.name;
        // Every pass that peaks inside itself carries its sample.
        EXPECT_GE(carried, passes - 1) << c.name;
        // One evaluation fewer a pass; the sample stands microseconds from the one the sky
        // would take (the Julian date's grid), which can move a long pass's search by a step.
        EXPECT_LE(reusedEvaluations, anewEvaluations - carried + 1) << c.name;
    }
}

}  // namespace
}  // namespace tav
