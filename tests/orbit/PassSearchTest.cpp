#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Flow.h"
#include "core/Program.h"
#include "listing/ListingHeader.h"
#include "listing/PassTable.h"
#include "orbit/Calendar.h"
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "platform/NumberText.h"
#include "support/ExampleSets.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

constexpr double kStep = 1.0f / 288.0f;

// Stands at about 30 degrees elevation over the observer all the time.
ElementSet GeostationarySet(const std::string& name) {
    ElementSet set = ExampleLowOrbit(name);
    set.inclination = 0.1;
    set.raan = 50.0;
    set.eccentricity = 0.0002;
    set.argPerigee = 0.0;
    set.meanAnomaly = 0.0;
    set.meanMotion = 1.0027;
    return set;
}

struct Found {
    std::string name;
    std::string times;
    float maxElevation;
    double aosAzimuth;
};

class PassSearchTest : public ::testing::Test {
protected:
    PassSearchTest() {
        program.activeQth = {8.9f, 51.9f};
        program.settings.timeMode = TimeMode::Utc;
        program.elementFileName = "TEST.AMS";
        program.Files().OpenOutput(1, "SCRN:");
    }

    void Load(std::vector<ElementSet> sets) {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            ElementSet& slot = program.table.slots[i + 1];
            slot = sets[i];
            PrepareDerivedConstants(slot);
        }
        program.table.satCount = static_cast<std::int16_t>(sets.size());
    }

    // The run's preparation as RunPassScan makes it, without its loop, so
    // that a test can walk the scan one step at a time.
    void Start(int day, int month, int year, const std::string& time, double duration = 1.0) {
        SetStartTime(run.scan, day, month, year, time, duration);
        run.scan.offsetDays = 0.0;
        BeginListingPage(program, run.scan.scanTime);
        StartPassSearch(run.search, program.table);
    }

    // Steps until `count` passes were found; the records as found.
    std::vector<Found> StepUntilPasses(std::size_t count, int maxSteps = 2000) {
        std::vector<Found> found;
        for (int n = 0; n < maxSteps && found.size() < count; ++n) {
            ScanStep(program, run);
            const PassSearchState& search = run.search;
            for (int k = 0; k < search.stepPassCount; ++k) {
                const PassRecord& pass = search.passes[search.stepPasses[k]];
                found.push_back(
                    {pass.passName,
                     FormatClockMinutes(pass.aosTime) + "   " + FormatClockMinutes(pass.losTime),
                     pass.maxElevation, pass.aosAzimuth});
            }
        }
        return found;
    }

    std::string Row(int row) { return platform.Screen().RowText(row); }

    FakePlatform platform;
    Program program{platform};
    ListingScan run;
};

void ExpectPasses(const std::vector<Found>& found, const std::vector<Found>& expected) {
    ASSERT_GE(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i + 1));
        EXPECT_EQ(found[i].name, expected[i].name);
        EXPECT_EQ(found[i].times, expected[i].times);
        EXPECT_NEAR(found[i].maxElevation, expected[i].maxElevation, 0.005);
        EXPECT_NEAR(found[i].aosAzimuth, expected[i].aosAzimuth, 0.005);
    }
}

TEST_F(PassSearchTest, WorkedRunFromNoonFindsTheFourPassesThenTheFirstOfTheNextDay) {
    Load({ExampleLowOrbit("TESTSAT"), ExampleHighOrbit("HIGHSAT")});
    Start(3, 5, 1993, "12:00:00");
    const std::vector<Found> found = StepUntilPasses(8);
    ExpectPasses(found, {{"TESTSAT", "12:28   12:39", 16.30f, 2.36},
                         {"HIGHSAT", "13:09   22:49", 76.44f, 163.08},
                         {"TESTSAT", "14:09   14:15", 2.28f, 353.44},
                         {"TESTSAT", "17:24   17:27", 0.86f, 36.62}});
    // The three passes of the rest of the day, then day 5602.
    EXPECT_EQ(found[6].times.substr(0, 5), "22:16");
    ExpectPasses({found[7]}, {{"TESTSAT", "00:03   00:08", 1.43f, 270.11}});

    EXPECT_EQ(Row(2).substr(19, 9), "T#: 5602 ");
    EXPECT_EQ(Row(6), PaddedRow(" 03-05-1993   TESTSAT       12:28   12:39     11     16       2"));
    EXPECT_EQ(Row(7), PaddedRow(" 03-05-1993   HIGHSAT       13:09   22:49    580     76     163"));
    EXPECT_EQ(Row(8), PaddedRow(" 03-05-1993   TESTSAT       14:09   14:15      6      2     353"));
    EXPECT_EQ(Row(9), PaddedRow(" 03-05-1993   TESTSAT       17:24   17:27      3      1      37"));
    EXPECT_EQ(Row(13),
              PaddedRow(" 04-05-1993   TESTSAT       00:03   00:08      5      1     270"));
    EXPECT_EQ(platform.Screen().CursorRow(), 14);
}

TEST_F(PassSearchTest, SatelliteUpAtTheStartHasTheStartAsAosAndNoStartSampleInItsMaximum) {
    Load({ExampleLowOrbit("TESTSAT"), ExampleHighOrbit("HIGHSAT")});
    Start(4, 5, 1993, "10:35:00");
    const std::vector<Found> found = StepUntilPasses(1);
    ExpectPasses(found, {{"TESTSAT", "10:35   10:42", 60.55f, 108.56}});
    EXPECT_EQ(run.search.passes[1].aosTime, 5602.0 + 10.0 / 24 + 35.0 / 1440 + 1e-6f);
    EXPECT_EQ(Row(6), PaddedRow(" 04-05-1993   TESTSAT       10:35   10:42      7     61     109"));
}

TEST_F(PassSearchTest, PassesOfOneStepAreListedByAosWithTiesInSlotOrder) {
    // Both are up at the start, so both have the start time as AOS.
    Load({GeostationarySet("GEO-B"), ExampleLowOrbit("TESTSAT"), GeostationarySet("GEO-A")});
    Start(4, 5, 1993, "10:35:00", 0.0);
    ScanStep(program, run);
    ASSERT_EQ(run.search.stepPassCount, 3);
    EXPECT_EQ(Row(6).substr(14, 7), "GEO-B  ");
    EXPECT_EQ(Row(7).substr(14, 7), "TESTSAT");
    EXPECT_EQ(Row(8).substr(14, 7), "GEO-A  ");
}

TEST_F(PassSearchTest, SatelliteThatNeverSetsIsListedOnceWithItsLookAheadBoundedToADay) {
    Load({GeostationarySet("GEOSAT")});
    Start(3, 5, 1993, "12:00:00");
    ScanStep(program, run);
    // The step, the sample five minutes before it, and 96 fifteen-minute
    // samples that take the look-ahead past one day; the LOS shown is 30
    // seconds before the last of them.
    EXPECT_EQ(run.search.propagations, 2 + 96);
    const double azimuth = PropagateSatellite(program.table.slots[1], run.search.passes[1].aosTime,
                                              0.0, program.activeQth)
                               .azimuth;
    EXPECT_EQ(Row(6), PaddedRow(" 03-05-1993   GEOSAT        12:00   11:59   1439     31     " +
                                FormatUsing("###", azimuth)));
    for (int n = 1; n < 2 * 288; ++n) ScanStep(program, run);
    EXPECT_EQ(Row(7), std::string(80, ' '));
    // Computed at every step, and the skip count stays at zero.
    EXPECT_EQ(run.search.propagations, 2 + 96 + (2 * 288 - 1));
    EXPECT_EQ(run.search.skipCount[1], 0);
}

TEST_F(PassSearchTest, SatellitesFarBelowOrSinkingAreComputedAtEveryFourthOrFifthStep) {
    Load({ExampleLowOrbit("TESTSAT")});
    Start(3, 5, 1993, "12:00:00");
    // The steps at which the satellite is computed, found from the propagation count.
    std::vector<int> computed;
    for (int n = 0; n < 288; ++n) {
        const long before = run.search.propagations;
        SearchStep(run.search, program.table, run.scan, program.activeQth);
        AdvanceScan(run.scan, run.search);
        if (run.search.propagations > before) computed.push_back(n);
    }
    // Step 0 finds it at -59 degrees (far below: next at 4); from there it is
    // computed at every step while it climbs and at every fifth while it
    // sinks below the horizon; at 203 it is far below again (next at 207).
    const std::vector<int> firstHour = {0,  4,  5,  6,  7,  8,  13, 18, 23, 24, 25, 26,
                                        27, 32, 37, 42, 43, 44, 45, 46, 47, 52, 57};
    ASSERT_GE(computed.size(), firstHour.size());
    EXPECT_EQ(std::vector<int>(computed.begin(), computed.begin() + firstHour.size()), firstHour);
    const auto far = std::find(computed.begin(), computed.end(), 203);
    ASSERT_NE(far, computed.end());
    ASSERT_NE(far + 1, computed.end());
    EXPECT_EQ(*(far + 1), 207);
    EXPECT_EQ(computed.size(), 114u);
}

TEST_F(PassSearchTest, EmptyAndUnpredictableSlotsAreNeverComputed) {
    ElementSet broken = ExampleLowOrbit("BROKEN");
    broken.eccentricity = 1.5;
    Load({ExampleLowOrbit(""), broken, ExampleLowOrbit("TESTSAT")});
    ASSERT_FALSE(program.table.slots[2].predictable);
    Start(3, 5, 1993, "12:00:00");
    ScanStep(program, run);
    EXPECT_EQ(run.search.propagations, 1);
    EXPECT_EQ(run.search.skipCount[3], 4);
}

// How RunPassScan ends: "q" between steps (screen), the end of the window
// (printer or file); the steps made are counted from the scan time.
struct RunEnd {
    const char* what;
    int outputDevice;
    double duration;
    std::vector<std::string> keys;
    Entry entry;
    int steps;
};

class RunPassScanEnd : public PassSearchTest, public ::testing::WithParamInterface<RunEnd> {};

TEST_P(RunPassScanEnd, EndsAfterTheExpectedStepsWithAClearScreen) {
    const RunEnd& end = GetParam();
    TempDir dir;
    Load({ExampleLowOrbit("TESTSAT")});
    program.outputDevice = static_cast<OutputDevice>(end.outputDevice);
    if (end.outputDevice == 2) program.Files().OpenOutput(2, "LIST.TXT");
    Start(3, 5, 1993, "12:00:00", end.duration);
    const double start = run.scan.scanTime;
    for (const std::string& key : end.keys) platform.PushKey(key);
    try {
        RunPassScan(program, run);
    } catch (const ReEnter& reEnter) {
        EXPECT_EQ(reEnter.entry, end.entry);
    }
    EXPECT_EQ(std::lround((run.scan.scanTime - start) / kStep), end.steps);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunPassScanEnd,
    ::testing::Values(
        RunEnd{"QuitAtOnce", 1, 0.0, {"q"}, Entry::MainMenu, 1},
        RunEnd{"UpperCaseAndOtherKeysAreDropped", 1, 0.0, {"", "Q", "x", "q"}, Entry::MainMenu, 4},
        RunEnd{"FileOfZeroDurationMakesOneStep", 2, 0.0, {""}, Entry::TitleScreen, 1},
        RunEnd{"FileEndsOncePastTheWindow", 2, 1.0 / 24, std::vector<std::string>(20, ""),
               Entry::TitleScreen, 12},
        RunEnd{"FileCanBeStoppedWithQ", 2, 1.0, {"", "q"}, Entry::MainMenu, 2}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tav
