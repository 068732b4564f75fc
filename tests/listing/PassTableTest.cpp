/*
 * Prints pass rows from records filled in by hand, with no search run, and reads the result back
 * from the fake screen or from a listing file. The fixture supplies what a row needs besides the
 * record: an open screen file, the date text and the time mode. A test sets the cursor first,
 * because paging depends on the row being printed, and queues its keys before the call that will
 * wait for them. Sorting and the change of day are tested on the same run state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Flow.h"
#include "core/Program.h"
#include "listing/ListingHeader.h"
#include "listing/PassTable.h"
#include "orbit/PassSearch.h"
#include "platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

const std::string kBlankRow(80, ' ');

class PassTableTest : public ::testing::Test {
protected:
    PassTableTest() {
        program.Files().OpenOutput(1, "SCRN:");
        // The date and the scan time belong together: day 5601 is 3 May 1993, and .5 is its noon.
        // DayAt builds its times on the same day.
        run.scan.calendar = {3, 5, 1993, "03-05-1993"};
        run.scan.scanTime = 5601.5;
        program.settings.timeMode = TimeMode::Utc;
        program.elementFileName = "TEST.AMS";
    }

    // times as the row shows them, "hh:mm   hh:mm"; the LOS losDays later.
    void SetPass(int slot, const std::string& name, const std::string& times, float maxElevation,
                 double azimuth, int losDays = 0) {
        // The text is cut at fixed places: AOS at offset 0 and LOS at offset 8, after three
        // blanks. Both are first put on day 5601, so a LOS past midnight needs losDays, or it
        // would lie before the AOS.
        PassRecord& pass = run.search.passes[slot];
        pass.passName = name;
        pass.aosTime = DayAt(times.substr(0, 5));
        pass.losTime = DayAt(times.substr(8, 5)) + losDays;
        pass.maxElevation = maxElevation;
        pass.aosAzimuth = azimuth;
    }

    // Half a minute into hh:mm of day 5601.
    static double DayAt(const std::string& clock) {
        // "12:28" gives 748 minutes and so 5601 + 748.5/1440. The half minute keeps the value away
        // from the edge of the minute, where a rounding error could show 12:27.
        const int minutes = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
        return 5601.0 + (minutes + 0.5) / 1440.0;
    }

    VirtualScreen& Screen() { return platform.Screen(); }

    FakePlatform platform;
    Program program{platform};
    ListingScan run;
};

struct RowCase {
    const char* what;
    const char* name;
    const char* times;
    float maxElevation;
    double azimuth;
    int losDays;
    const char* row;
};

class PassRowLayout : public PassTableTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PassRowLayout, FillsColumnsOneToSixtyThree) {
    const RowCase& c = GetParam();
    SetPass(7, c.name, c.times, c.maxElevation, c.azimuth, c.losDays);
    Screen().Locate(6, 1);
    PrintPassRow(program, run, 7);
    EXPECT_EQ(Screen().RowText(6), PaddedRow(c.row));
    EXPECT_EQ(Screen().CursorRow(), 7);
    EXPECT_EQ(Screen().CursorCol(), 1);
}

// Traced values: 23:50 to 00:05 of the next day is 15 minutes; a name keeps its first 11
// characters; an azimuth of 359.6 prints as 360 and does not wrap to 0. From 13:09 to 13:19 a day
// later is 1450 minutes, printed as 1450 - 1440 = 10.
INSTANTIATE_TEST_SUITE_P(
    Rows, PassRowLayout,
    ::testing::Values(RowCase{"WorkedRunFirstPass", "TESTSAT", "12:28   12:39", 16.30f, 2.36, 0,
                              " 03-05-1993   TESTSAT       12:28   12:39     11     16       2"},
                      RowCase{"OverMidnightAndLongNameCut", "ABCDEFGHIJKLMN", "23:50   00:05", 0.0f,
                              359.6, 1,
                              " 03-05-1993   ABCDEFGHIJK   23:50   00:05     15      0     360"},
                      RowCase{"ZeroLengthAndRoundingHalfUp", "X", "10:00   10:00", 89.5f, 100.5, 0,
                              " 03-05-1993   X             10:00   10:00      0     90     101"},
                      RowCase{"HighOrbitOverADayCountsModuloADay", "HIGHSAT", "13:09   13:19",
                              76.44f, 163.08, 1,
                              " 03-05-1993   HIGHSAT       13:09   13:19     10     76     163"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PassTableTest, RowRoundingAgreesWithTheNumberFormatNearEveryHalf) {
    // maxEl is a single, rounded half away from zero from its seven printed
    // digits; Az(AOS) a double, rounded from fifteen. The nearest single
    // below a half prints as the half, and so does the nearest double: both
    // round up.
    const struct {
        double value;
        const char* maxEl;
        const char* azimuth;
    } cases[] = {
        {0.0, "  0", "  0"},
        {0.4999, "  0", "  0"},
        {0.5, "  1", "  1"},
        {16.4999, " 16", " 16"},
        {16.5, " 17", " 17"},
        {16.5001, " 17", " 17"},
        {std::nextafter(16.5, 0.0), " 17", " 17"},
        // As a double that single is 16.4999981, well below the half.
        {std::nextafter(static_cast<float>(16.5), 0.0f), " 17", " 16"},
        {16.8, " 17", " 17"},
        {89.49, " 89", " 89"},
        {89.5, " 90", " 90"},
        {180.4999, "180", "180"},
        {180.5, "181", "181"},
        {359.4999, "359", "359"},
        {359.5, "360", "360"},
        {359.9999, "360", "360"},
        {360.0, "360", "360"},
    };
    for (const auto& c : cases) {
        // One value feeds both columns, narrowed to a single for the elevation only. The single
        // just below 16.5 reads 16.50000 in seven digits and gives 17, while its fifteen digits as
        // a double still lie below the half and give 16.
        SetPass(1, "X", "10:00   10:00", static_cast<float>(c.value), c.value);
        Screen().Locate(6, 1);
        PrintPassRow(program, run, 1);
        EXPECT_EQ(Screen().Text(6, 53, 3), c.maxEl) << c.value;
        EXPECT_EQ(Screen().Text(6, 61, 3), c.azimuth) << c.value;
    }
}

TEST_F(PassTableTest, SortOrdersByAosAndKeepsSlotOrderForEqualTimes) {
    // Pairs of slot number and AOS. Slots 5 and 11 tie at 2.0, slots 3 and 7 at 5.0, so a sort
    // that is not stable could swap them.
    const std::vector<std::pair<int, double>> found = {
        {3, 5.0}, {5, 2.0}, {7, 5.0}, {9, 1.0}, {11, 2.0}};
    for (std::size_t k = 0; k < found.size(); ++k) {
        run.search.stepPasses[k] = static_cast<std::int16_t>(found[k].first);
        run.search.passes[found[k].first].aosTime = found[k].second;
    }
    // The count limits the sort to the entries in use. Only the slot numbers in stepPasses are
    // reordered; the passes they point to are looked up by slot.
    run.search.stepPassCount = static_cast<std::int16_t>(found.size());
    SortStepPasses(run.search);
    const std::vector<int> order(run.search.stepPasses.begin(),
                                 run.search.stepPasses.begin() + found.size());
    EXPECT_EQ(order, (std::vector<int>{9, 5, 11, 3, 7}));
}

TEST_F(PassTableTest, ScreenPageWaitsAfterTheRowOnRow22) {
    SetPass(1, "TESTSAT", "12:28   12:39", 16.30f, 2.36);
    Screen().Locate(6, 1);
    // Rows 6 to 21 do not wait: the script is empty, so a wait would throw.
    for (int n = 0; n < 16; ++n) PrintPassRow(program, run, 1);
    // Two keys are refused with a beep each, then the space turns the page. Were it not accepted,
    // the next read would find the script empty.
    platform.PushKeys({"x", "\r", " "});
    PrintPassRow(program, run, 1);
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(platform.KeysLeft(), 0u);
    for (int row = 6; row <= 22; ++row) EXPECT_EQ(Screen().RowText(row), kBlankRow) << row;
    EXPECT_EQ(Screen().CursorRow(), 6);
    EXPECT_EQ(Screen().CursorCol(), 1);
    EXPECT_FALSE(Screen().CursorVisible());
    // The scrolling window is the whole screen again after the page was cleared.
    EXPECT_EQ(Screen().WindowTop(), 1);
    EXPECT_EQ(Screen().WindowBottom(), 25);
}

TEST_F(PassTableTest, QuitKeysAtTheFullPageEndTheRun) {
    for (const char* key : {"Q", "q"}) {
        SetPass(1, "TESTSAT", "12:28   12:39", 16.30f, 2.36);
        // Set again for each key, since the exception leaves the previous round in the middle of a
        // page turn.
        Screen().Locate(22, 1);
        platform.PushKeys({"a", key});
        try {
            PrintPassRow(program, run, 1);
            ADD_FAILURE() << "no end at " << key;
        } catch (const ReEnter& reEnter) {
            EXPECT_EQ(reEnter.entry, Entry::MainMenu);
        }
    }
    // One beep for the "a" of each round; the quit keys themselves make none.
    EXPECT_EQ(platform.beeps, 2);
}

TEST_F(PassTableTest, FileRowsNeverWait) {
    TempDir dir;
    program.outputDevice = OutputDevice::PrinterOrFile;
    program.Files().OpenOutput(2, "LIST.TXT");
    SetPass(1, "TESTSAT", "12:28   12:39", 16.30f, 2.36);
    // The cursor stands below the row that makes a screen page wait, and no keys are queued, so a
    // wait on the file path would show up as a throw.
    Screen().Locate(23, 1);
    for (int n = 0; n < 30; ++n) PrintPassRow(program, run, 1);
    program.Files().Close(2);
    std::string expected;
    for (int n = 0; n < 30; ++n) {
        // A row in the file ends after its 63rd column with CR LF; it is not padded to the screen
        // width.
        expected += " 03-05-1993   TESTSAT       12:28   12:39     11     16       2\r\n";
    }
    EXPECT_EQ(dir.ReadFile("LIST.TXT"), expected);
}

TEST_F(PassTableTest, NewDayOnScreenRewritesOnlyTheDayNumber) {
    BeginListingPage(program, run.scan.scanTime);
    SetPass(1, "TESTSAT", "23:50   23:58", 5.0f, 90.0);
    PrintPassRow(program, run, 1);
    PrintPassRow(program, run, 1);
    std::vector<std::string> before;
    for (int row = 1; row <= 25; ++row) before.push_back(Screen().RowText(row));

    run.scan.scanTime = 5602.0001;
    DayChangeOutput(program, run);
    // before[1] is screen row 2, and offset 19 is its column 20. The nine characters replaced
    // include the blank after the number.
    before[1].replace(19, 9, "T#: 5602 ");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Screen().RowText(row), before[row - 1]) << row;
    // Two rows were printed from row 6 on, so the cursor must be back at row 8 for the next pass.
    EXPECT_EQ(Screen().CursorRow(), 8);
    EXPECT_EQ(Screen().CursorCol(), 1);
}

}  // namespace
}  // namespace tav
