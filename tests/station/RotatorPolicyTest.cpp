#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/PreciseEvents.h"
#include "events/RealSets.h"
#include "station/RotatorPolicy.h"

namespace tav {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

std::vector<AzEl> Track(std::vector<double> azimuths) {
    std::vector<AzEl> track;
    for (double az : azimuths) track.push_back({az, 20.0});
    return track;
}

struct PlanCase {
    const char* name;
    std::vector<double> azimuths;
    RotatorLimits limits;
    CrossingMode mode;
    double azLow, azHigh;  // of the rotator span
};

TEST(RotatorPlan, CrossingNorthUsesOverlapOrFlipOrWarns) {
    const std::vector<PlanCase> cases = {
        {"south side", {100, 180, 260}, {}, CrossingMode::None, 100, 260},
        {"eastward over north, overlap",
         {300, 350, 20, 60},
         {450, false},
         CrossingMode::Overlap,
         300,
         420},
        {"westward over north, overlap",
         {60, 10, 330, 300},
         {450, false},
         CrossingMode::Overlap,
         300,
         420},
        {"over north beyond the overlap",
         {200, 300, 20, 120},
         {450, false},
         CrossingMode::Unwind,
         0,
         360},
        {"over north, flip", {300, 350, 20, 60}, {360, true}, CrossingMode::Flip, 120, 240},
        {"over north, neither", {300, 350, 20, 60}, {}, CrossingMode::Unwind, 0, 360},
    };
    for (const PlanCase& c : cases) {
        const RotatorPlan plan = PlanPass(Track(c.azimuths), c.limits);
        EXPECT_EQ(plan.mode, c.mode) << c.name;
        EXPECT_NEAR(plan.azLow, c.azLow, 1e-9) << c.name;
        EXPECT_NEAR(plan.azHigh, c.azHigh, 1e-9) << c.name;
        EXPECT_EQ(CrossingNotice(plan).empty(), c.mode != CrossingMode::Unwind) << c.name;
    }
    EXPECT_EQ(CrossingNotice(PlanPass(Track({300, 20}), {})), "will unwind at the crossing");
}

TEST(RotatorPlan, MapsEachDirectionOntoThePlansSpan) {
    const RotatorPlan overlap = PlanPass(Track({300, 350, 20, 60}), {450, false});
    const RotatorPlan flip = PlanPass(Track({300, 350, 20, 60}), {360, true});
    const RotatorPlan plain = PlanPass(Track({100, 260}), {450, false});
    struct Case {
        const RotatorPlan& plan;
        double az, el;
        AzEl want;
    } cases[] = {
        {overlap, 310, 10, {310, 10}},
        {overlap, 10, 30, {370, 30}},  // past north: the overlap, no unwinding
        {flip, 10, 30, {190, 150}},    // through the zenith side
        {flip, 310, 0, {130, 180}},
        {plain, 10, -3, {10, 0}},  // below the horizon: elevation 0
        {plain, 370, 95, {10, 90}},
    };
    for (const Case& c : cases) {
        const AzEl p = ToRotator(c.az, c.el, c.plan);
        EXPECT_NEAR(p.azimuth, c.want.azimuth, 1e-9) << c.az << " " << c.el;
        EXPECT_NEAR(p.elevation, c.want.elevation, 1e-9) << c.az << " " << c.el;
    }
}

class RotatorSteps : public ::testing::Test {
protected:
    // A pass from t0 + 120 s to t0 + 720 s rising at azimuth 200.
    static constexpr double t0 = 18000.0;
    PassWindow pass{t0 + 120 * kSecond, t0 + 720 * kSecond, 200.0,
                    PlanPass(Track({200, 250, 300}), {})};

    std::optional<AzEl> At(RotatorPolicy& policy, double seconds, double az, double el) {
        return policy.Step(t0 + seconds * kSecond, az, el, pass);
    }
};

TEST_F(RotatorSteps, PrePositionsOneMinuteBeforeAosAndWaits) {
    RotatorPolicy policy({});
    EXPECT_FALSE(At(policy, 59, 190, -5));  // 61 s before AOS: nothing yet
    const auto pre = At(policy, 61, 190, -4);
    ASSERT_TRUE(pre);
    EXPECT_DOUBLE_EQ(pre->azimuth, 200.0);
    EXPECT_DOUBLE_EQ(pre->elevation, 0.0);
    EXPECT_FALSE(At(policy, 90, 195, -2));  // waits there, sent once
}

TEST_F(RotatorSteps, FollowsByStepAndRateAboveTheMinimumElevation) {
    RotatorSettings settings;
    settings.minElevation = 5.0;
    settings.step = 2.0;
    settings.rate = 0.5;  // one command every 2 s at most
    RotatorPolicy policy(settings);
    EXPECT_FALSE(At(policy, 130, 201, 3));  // up, but below --rotator-min-el
    ASSERT_TRUE(At(policy, 140, 203, 6));
    EXPECT_FALSE(At(policy, 141, 204, 7));    // moved less than the step
    EXPECT_FALSE(At(policy, 141.5, 206, 8));  // moved enough, but too soon
    const auto next = At(policy, 142, 206, 8);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->azimuth, 206.0);
    policy.Forget();  // switched off and on: sent again though it has not moved
    EXPECT_TRUE(At(policy, 145, 206, 8));
}

TEST_F(RotatorSteps, ParksAfterLosOrStays) {
    RotatorSettings parking;
    parking.park = AzEl{180.0, 90.0};
    RotatorPolicy parks(parking), stays({});
    for (RotatorPolicy* policy : {&parks, &stays}) ASSERT_TRUE(At(*policy, 700, 299, 2));
    // After LOS the caller hands in the next pass, hours away.
    pass = {t0 + 0.2, t0 + 0.21, 100.0, PlanPass(Track({100, 150}), {})};
    const auto parked = At(parks, 725, 301, -1);
    ASSERT_TRUE(parked);
    EXPECT_DOUBLE_EQ(parked->elevation, 90.0);
    EXPECT_FALSE(At(parks, 730, 302, -2));  // once
    EXPECT_FALSE(At(stays, 725, 301, -1));
}

// A polar orbiter's passes of one day over central Europe, run second by
// second through the policy: a pass over the north is followed without a
// jump in the rotator's azimuth, through the overlap or over the zenith side.
TEST(RotatorOnRealPasses, NorthernPassesAreFollowedWithoutUnwinding) {
    const ElementSet noaa = RealSet("NOAA 19");
    int northern = 0;
    int followed[2] = {0, 0};  // through the overlap, over the zenith side
    for (const PrecisePass& pass : FindPrecisePasses(TableOf({noaa}), kQth, kJan20, kJan20 + 1)) {
        if (pass.startsBefore || pass.endsAfter) continue;
        const std::vector<TrackPoint> track = ListingTrack(noaa, kQth, pass, 1.0);
        if (PlanWindow(pass, track, {}).plan.mode != CrossingMode::Unwind) continue;
        ++northern;
        for (const RotatorLimits limits :
             {RotatorLimits{450.0, false}, RotatorLimits{360.0, true}}) {
            const PassWindow window = PlanWindow(pass, track, limits);
            // A pass sweeping more than the overlap's 450 degrees of travel
            // allow still has to unwind; over the zenith side every one fits.
            if (!limits.flip && window.plan.mode == CrossingMode::Unwind) continue;
            EXPECT_EQ(window.plan.mode, limits.flip ? CrossingMode::Flip : CrossingMode::Overlap);
            ++followed[limits.flip];
            RotatorPolicy policy({});
            std::optional<AzEl> previous;
            int commands = 0;
            for (const TrackPoint& p : track) {
                const auto sent = policy.Step(p.time, p.azimuth, p.elevation, window);
                if (!sent) continue;
                ++commands;
                EXPECT_LE(sent->azimuth, limits.azMax + 1e-9);
                if (previous) {
                    EXPECT_LT(std::fabs(sent->azimuth - previous->azimuth), 20.0)
                        << "at " << p.azimuth << " with az-max " << limits.azMax;
                }
                previous = sent;
            }
            // Far fewer than one a second: only each degree moved is sent.
            EXPECT_GT(commands, 20);
            EXPECT_LT(commands, static_cast<int>(track.size()));
        }
    }
    EXPECT_GT(northern, 0);
    EXPECT_GT(followed[0], 0);
    EXPECT_EQ(followed[1], northern);
}

}  // namespace
}  // namespace tav
