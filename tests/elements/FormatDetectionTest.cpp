/*
 * Checks how the reader settles on the two-line or the AMSAT format, and what it does when neither
 * fits or the file is missing. Small files built from real lines test the decision, with the
 * loaded names showing which sets were read. Whole fixture and demo files then test the result:
 * the set counts, whether each set can be propagated, and whether both formats give equal
 * elements. Loads share one program table, so a later load replaces what an earlier one left
 * there.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ElementTestKit.h"
#include "orbit/Calendar.h"
#include "orbit/Propagator.h"
#include "platform/Failure.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

// A complete record, from its name line to "Epoch rev:", so the reader can accept it wherever
// Concat places it among other lines.
const Lines kAmsatRecord = {
    "Satellite: AO-7",        "Epoch time: 18020.92882759", "Inclination: 101.6660",
    "RA of node: 350.5859",   "Eccentricity: 0.0011799",    "Arg of perigee: 260.7489",
    "Mean anomaly: 115.8236", "Mean motion: 12.53630761",   "Decay rate: -3.1e-07",
    "Epoch rev: 97591",
};

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class FormatDetection : public ReaderTest {};

TEST_F(FormatDetection, TheFirstMatchingLinesDecideAndTheWholeFileIsReadThatWay) {
    struct Case {
        const char* what;
        Lines lines;
        Lines names;
    };
    const Case cases[] = {
        {"AMSAT first: the two-line sets after it are passed over",
         Concat({{"UO-11", Line1(1), "text"}, kAmsatRecord, {"LO-19", Line1(2), Line2(2)}}),
         {"AO-7"}},
        {"two-line first: read from the first byte, the AMSAT record after it passed over",
         Concat({{"UO-11", Line1(1), Line2(1)}, kAmsatRecord}),
         {"UO-11"}},
        {"a second \"1 \" line is taken as the candidate line 2 and the pair is missed",
         {"Satellite text without the key", Line1(0), Line1(1), Line2(1), "UO-11", Line1(1),
          Line2(1)},
         {"UO-11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(Joined(c.lines)));
        EXPECT_EQ(Names(), c.names);
    }
    // A pause belongs to the "No valid data found" notice, so none means that every load here
    // found its format.
    EXPECT_TRUE(platform.pauses.empty());
}

TEST_F(FormatDetection, NeitherFormatShowsNoValidDataForThreeSecondsWithTheClockStopped) {
    const Lines cases[] = {
        {},
        {"", "   ", "free text"},
        {"X", Line1(0), Line1(1), Line2(1)},  // "1 ", "1 ", "2 "
        {"X", Line2(0), Line1(0)},            // the last line begins with "1 "
        {"satellite: lower case key", "Satellite"},
    };
    int ticks = 0;
    platform.ArmTimer([&] { ++ticks; });
    program.table.satCount = 7;
    for (const auto& lines : cases) {
        SCOPED_TRACE(Joined(lines, "|"));
        // The timer is enabled again before each load, so finding it disabled during the pause
        // shows that the reader stopped it itself.
        platform.EnableTimer();
        platform.pausedRow24.clear();
        platform.pausedTimer.clear();
        platform.pauses.clear();
        ASSERT_FALSE(Load(Joined(lines)));
        EXPECT_EQ(platform.pauses, std::vector<int>{3});
        ASSERT_EQ(platform.pausedRow24.size(), 1u);
        EXPECT_EQ(platform.pausedRow24[0], "  No valid data found      " + std::string(53, ' '));
        // The platform notes the timer state on entry to Pause, so this is the state during the
        // wait. The check after it shows that the reader enables the timer again before returning.
        EXPECT_EQ(platform.pausedTimer[0], TimerState::Disabled);
        EXPECT_EQ(platform.Timer(), TimerState::Enabled);
        EXPECT_EQ(ticks, 0);  // the pause's seconds went by without a tick
        EXPECT_EQ(program.Screen().RowText(24), std::string(80, ' '));
        EXPECT_EQ(program.table.satCount, 7);
        EXPECT_FALSE(program.Files().IsOpen(3));
    }
}

TEST_F(FormatDetection, AMissingFileIsAFailureNamedByCurrentFile) {
    try {
        ReadElementFile(program, "GONE.TXT");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code, FailureCode::FileNotFound);
    }
    // The name is stored before the open is tried, so whoever catches the failure can still tell
    // which file it was.
    EXPECT_EQ(program.currentFile, "GONE.TXT");
}

// Every set of the real files loads and can be predicted.
void ExpectPredictable(const SatelliteTable& table) {
    for (int i = 1; i <= table.satCount; ++i) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(i)];
        SCOPED_TRACE(set.satName);
        ASSERT_TRUE(set.predictable);
        // A division by zero or a root of a negative number would show up here as an infinity or a
        // NaN, before the propagator spreads it.
        for (double value : {set.perigeeTime, set.semiMajorAxis, set.raanRate, set.perigeeRate,
                             set.meanMotionRad, set.decayRad, set.minorAxisRatio}) {
            ASSERT_TRUE(std::isfinite(value));
        }
        // A quarter of a day past the set's own epoch keeps the time close to the elements,
        // whatever their date.
        const LookAngles look =
            PropagateSatellite(set, DayNumberFromEpoch(set.epoch) + 0.25, 0.0, Qth{10.0f, 50.0f});
        ASSERT_TRUE(std::isfinite(look.elevation) && std::isfinite(look.azimuth));
    }
}

TEST_F(FormatDetection, RealFilesLoadWhole) {
    struct Case {
        std::string bytes;
        int count;
        const char* firstName;
        const char* lastName;
    };
    const Case cases[] = {
        {TestDataFile("real_tle.txt"), 300, "ATLAS CENTAUR 2", "FOX-1D (AO-92)"},
        {TestDataFile("real_tle_50.txt"), 50, "OSCAR 7 (AO-7)", "ZDPS 2B"},
        {ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/NASA50.TXT"), 50, "OSCAR 7 (AO-7)",
         "ZDPS 2B"},
        {ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/AMSAT.TXT"), 8, "AO-7", "AO-73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstName);
        ASSERT_TRUE(Load(c.bytes));
        // The count is asserted before the slots are read, since Slot(c.count) means the last set
        // only if the count is right.
        ASSERT_EQ(program.table.satCount, c.count);
        EXPECT_EQ(Slot(1).satName, c.firstName);
        EXPECT_EQ(Slot(c.count).satName, c.lastName);
        ExpectPredictable(program.table);
    }
}

TEST_F(FormatDetection, TheDemoAmsatFileHoldsTheSameElementsAsTheTwoLineFile) {
    ASSERT_TRUE(Load(TestDataFile("real_tle_50.txt")));
    // This has to be a copy, because the next load overwrites program.table.
    const SatelliteTable twoLine = program.table;
    ASSERT_TRUE(Load(ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/AMSAT.TXT")));
    ASSERT_EQ(program.table.satCount, 8);
    for (int i = 1; i <= 8; ++i) {
        const ElementSet& amsat = Slot(i);
        SCOPED_TRACE(amsat.satName);
        const ElementSet* same = nullptr;
        for (int j = 1; j <= twoLine.satCount; ++j) {
            // The epoch is the key because the names differ between the files: "AO-7" in one is
            // "OSCAR 7 (AO-7)" in the other. Exact equality works when both readers turn the same
            // digits into the same double.
            if (twoLine.slots[static_cast<std::size_t>(j)].epoch == amsat.epoch) {
                same = &twoLine.slots[static_cast<std::size_t>(j)];
            }
        }
        ASSERT_NE(same, nullptr);
        // Guards against two satellites that share an epoch: the short AMSAT name has to occur
        // within the longer two-line name.
        EXPECT_NE(same->satName.find(amsat.satName), std::string::npos);
        EXPECT_EQ(amsat.inclination, same->inclination);
        EXPECT_EQ(amsat.raan, same->raan);
        EXPECT_EQ(amsat.eccentricity, same->eccentricity);
        EXPECT_EQ(amsat.argPerigee, same->argPerigee);
        EXPECT_EQ(amsat.meanAnomaly, same->meanAnomaly);
        EXPECT_EQ(amsat.meanMotion, same->meanMotion);
        EXPECT_EQ(amsat.decayRate, same->decayRate);
        EXPECT_EQ(amsat.epochRev, same->epochRev);
    }
}

}  // namespace
}  // namespace tav
