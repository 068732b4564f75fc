// Each model --model names answers "where is it from here" one way: its search's rises, sets
// and peaks are where its own look says, from the observer it was made for.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "events/OrbitModels.h"
#include "events/RealSets.h"
#include "events/SetPassSearch.h"

namespace tav {
namespace {

TEST(OrbitModel, TheSearchFindsWhatTheLookSees) {
    const struct {
        const char* option;
        double heightM;
        double horizonDeg;  // how near 0 the look is at a rise or set
    } cases[] = {{"sgp4", 0.0, 1e-3}, {"sgp4", 1500.0, 1e-3}, {"tav", 0.0, 1e-2}};
    const ElementSet iss = RealSet("ISS (ZARYA)");
    for (const auto& c : cases) {
        const OrbitModelKind* kind = OrbitModelNamed(c.option);
        ASSERT_NE(kind, nullptr) << c.option;
        const Observer observer = ObserverAt(kQth, c.heightM);
        const auto model = kind->Make(iss, observer);
        SetPassSearch search(kind->Make(iss, observer), 7, DayNumber{kJan20},
                             DayNumber{kJan20 + 1.0});
        int passes = 0;
        while (const std::optional<PrecisePass> pass = search.Next()) {
            const std::string what = std::string(c.option) + " pass " + std::to_string(++passes);
            EXPECT_EQ(pass->slot, 7) << what;
            EXPECT_NEAR(model->LookAt(DayNumber{pass->aos}).elevation, 0.0, c.horizonDeg) << what;
            EXPECT_NEAR(model->LookAt(DayNumber{pass->los}).elevation, 0.0, c.horizonDeg) << what;
            const SatelliteLook top = model->LookAt(DayNumber{pass->tca});
            EXPECT_NEAR(top.elevation, pass->maxElevation, 1e-9) << what;
            EXPECT_NEAR(top.azimuth, pass->tcaAzimuth, 1e-9) << what;
        }
        EXPECT_GE(passes, 3) << c.option;
    }
    EXPECT_EQ(OrbitModelNamed("SGP4"), nullptr);
    EXPECT_EQ(OrbitModelNamed(""), nullptr);
}

// The observer's location reaches the model as given: a model made for another place sees
// the satellite elsewhere, and the listing model, which has no height, ignores one.
TEST(OrbitModel, TheObserverIsTheOneGiven) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const DayNumber at{kJan20 + 0.3};
    const Observer here = ObserverAt(kQth);
    const Observer swapped{here.longitude, here.latitude, 0.0};
    for (const char* option : {"sgp4", "tav"}) {
        const OrbitModelKind& kind = *OrbitModelNamed(option);
        const SatelliteLook a = kind.Make(iss, here)->LookAt(at);
        const SatelliteLook b = kind.Make(iss, swapped)->LookAt(at);
        EXPECT_GT(std::abs(a.rangeKm - b.rangeKm), 100.0) << option;
        // The sub-point does not depend on who looks (the listing model's, to its single
        // precision observer's frame).
        EXPECT_NEAR(a.latitude, b.latitude, 1e-4) << option;
        EXPECT_NEAR(a.heightKm, b.heightKm, 1e-2) << option;
        const SatelliteLook high = kind.Make(iss, ObserverAt(kQth, 2000.0))->LookAt(at);
        if (kind.TakesHeight()) {
            EXPECT_NE(high.rangeKm, a.rangeKm) << option;
        } else {
            EXPECT_EQ(high.rangeKm, a.rangeKm) << option;
        }
    }
}

}  // namespace
}  // namespace tav
