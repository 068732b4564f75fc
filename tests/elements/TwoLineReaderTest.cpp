/*
 * Feeds two-line element files, built in memory, through the reader and checks which records it
 * finds and what it stores for them. Each test joins name and element lines into one text, loads
 * it through the ReaderTest fixture, then reads the names, the slots or the raw array of the
 * fixture's program. A load starts again at slot 1 and sets the count anew, so one test can load
 * many texts in turn. The raw array is shared between records, so the tests that read it load a
 * single set.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ElementTestKit.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

// The column counts from 1, as in descriptions of the format, so it must lie between 1 and the
// line's length; 0 would wrap round to a huge index. The line is taken by value, so the caller's
// text stays unchanged.
std::string WithColumn(std::string line, std::size_t column, char ch) {
    line[column - 1] = ch;
    return line;
}

// One input text as lines, with the satellite names expected in slot order; an empty names list
// means that the load succeeds but stores nothing.
struct SteppingCase {
    const char* what;
    Lines lines;
    Lines names;
};

class TwoLineStepping : public ReaderTest {};

TEST_F(TwoLineStepping, RecordsAreFoundByTheSteppingRules) {
    const std::string bad11 = WithColumn(Line2(1), 11, 'X');
    const SteppingCase cases[] = {
        {"three-line records",
         {"AO-7", Line1(0), Line2(0), "UO-11", Line1(1), Line2(1)},
         {"AO-7", "UO-11"}},
        {"blank lines between records",
         {"AO-7", Line1(0), Line2(0), "", "", "UO-11", Line1(1), Line2(1)},
         {"AO-7", "UO-11"}},
        {"a file beginning with line 1 loses its first set",
         {Line1(0), Line2(0), "UO-11", Line1(1), Line2(1)},
         {"UO-11"}},
        {"bare two-line sets: every second set, named by the line 2 before it",
         {Line1(0), Line2(0), Line1(1), Line2(1), Line1(2), Line2(2), Line1(3), Line2(3)},
         {Line2(0), Line2(2)}},
        {"commas in the name line: the last item is the name",
         {"OSCAR 7, AO-7,   PHASE 2", Line1(0), Line2(0)},
         {"PHASE 2"}},
        {"the same name twice is loaded twice",
         {"AO-7", Line1(0), Line2(0), "AO-7", Line1(1), Line2(1)},
         {"AO-7", "AO-7"}},
        {"a blank name line is a record without a name", {"   ", Line1(0), Line2(0)}, {""}},
        {"trailing blanks leave the name", {"  AO-7    ", Line1(0), Line2(0)}, {"AO-7"}},
        {"a letter in column 11 of line 2 skips the record",
         {"AO-7", Line1(0), Line2(0), "UO-11", Line1(1), bad11, "LO-19", Line1(2), Line2(2)},
         {"AO-7", "LO-19"}},
        {"line 2 shorter than 11 characters", {"AO-7", Line1(0), "2 07530 10"}, {}},
        // The last line rejected: the load ends there with what it stored.
        {"a last line 2 with a letter in column 11",
         {"AO-7", Line1(0), Line2(0), "UO-11", Line1(1), bad11},
         {"AO-7"}},
        {"a last line that is no line 2",
         {"AO-7", Line1(0), Line2(0), "UO-11", Line1(1), "3 nothing"},
         {"AO-7"}},
        {"a name line as the last line", {"AO-7", Line1(0), Line2(0), "UO-11"}, {"AO-7"}},
        {"line 1 as the last line", {"AO-7", Line1(0), Line2(0), "UO-11", Line1(1)}, {"AO-7"}},
    };
    for (const auto& c : cases) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            // A lone CR has the string's terminating zero at end[1], which tells it from CR LF.
            SCOPED_TRACE(std::string(c.what) + (end[0] == '\n' ? " (LF)"
                                                : end[1]       ? " (CR LF)"
                                                               : " (CR)"));
            // With every line end and also with the last line lacking its end.
            std::string text = Joined(c.lines, end);
            // The second text drops exactly one line end, two bytes for CR LF and one otherwise,
            // so the last record must also be accepted when the file simply stops.
            for (const std::string& bytes :
                 {text, text.substr(0, text.size() - std::string(end).size())}) {
                ASSERT_TRUE(Load(bytes));
                EXPECT_EQ(Names(), c.names);
            }
        }
    }
}

TEST_F(TwoLineStepping, ABlankNameCountsButIsNotPredicted) {
    ASSERT_TRUE(Load(Joined({"", Line1(0), Line2(0), "UO-11", Line1(1), Line2(1)})));
    // The blank line directly before its element lines is the record's name.
    ASSERT_EQ(Names(), (Lines{"", "UO-11"}));
    // The record still takes slot 1 and is counted, so the set after it lands in slot 2.
    EXPECT_FALSE(Slot(1).predictable);
    EXPECT_TRUE(Slot(2).predictable);
}

TEST_F(TwoLineStepping, ColumnsGiveTheElements) {
    // ISS (ZARYA): 18020.89808844 .00002078, 51.6424 32.9776 0003646 28.7227 39.5332
    // 15.54190080, revolution 9561 and checksum 4.
    ASSERT_TRUE(Load(Joined({"ISS (ZARYA)", Line1(8), Line2(8)})));
    ASSERT_EQ(Names(), Lines{"ISS (ZARYA)"});
    const ElementSet& iss = Slot(1);
    // The raw array keeps the epoch as the line gives it, year 18 and day 20.898..., before
    // 1900000 is added for the slot.
    EXPECT_DOUBLE_EQ(program.table.rawElements[1], 18020.89808844);
    ExpectIssElements(iss);  // column 69, the checksum, is not part of the revolution
    EXPECT_TRUE(iss.predictable);
}

// B* from columns 54 to 61 for SGP4: the implied point, the power of ten, blanks as zeros; a
// field that is no number is NaN and leaves the listing model's set as it was.
TEST_F(TwoLineStepping, BstarFromItsImpliedPointField) {
    struct BstarCase {
        const char* columns54to61;
        double bstar;
    };
    // The digits follow an implied "0." and the last two characters are the power of ten: "
    // 38550-4" is 0.38550 times 10 to the -4, or 0.00003855.
    const BstarCase cases[] = {
        {" 38550-4", 0.3855e-4}, {"-11606-4", -0.11606e-4}, {" 00000+0", 0.0},
        {" 10000-3", 1e-4},      {"        ", 0.0},         {" 13519-0", 0.13519},
    };
    for (const auto& c : cases) {
        std::string line1 = Line1(8);
        // Offset 53 is column 54; putting in exactly eight characters keeps the later columns in
        // place.
        line1.replace(53, 8, c.columns54to61);
        ASSERT_TRUE(Load(Joined({"ISS", line1, Line2(8)})));
        EXPECT_NEAR(Slot(1).bstar, c.bstar, 1e-15) << c.columns54to61;
        EXPECT_TRUE(Slot(1).hasBstar);
    }
    std::string line1 = Line1(8);
    line1.replace(53, 8, " 3855x-4");
    ASSERT_TRUE(Load(Joined({"ISS", line1, Line2(8)})));
    // NaN compares unequal even to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(Slot(1).bstar));
    ExpectIssElements(Slot(1));
    EXPECT_TRUE(Slot(1).predictable);
}

TEST_F(TwoLineStepping, BlanksBeforeTheEpochDayBecomeZeros) {
    struct DayCase {
        const char* columns19to32;
        double raw;
    };
    const DayCase cases[] = {
        {"95  5.50000000", 95005.5},  // the day would otherwise run into the year
        {"95 35.50000000", 95035.5},
        {"95123.50000000", 95123.5},
        {"01  5.5       ", 1005.5},
    };
    for (const auto& c : cases) {
        std::string line1 = Line1(8);
        // Columns 19 to 32 hold the two-digit year and a twelve-character day. In "95  5.50000000"
        // the two blanks read as zeros, giving 95005.5 instead of 955.5.
        line1.replace(18, 14, c.columns19to32);
        std::string line2 = Line2(8);
        // Columns 27 to 33 carry the eccentricity without its point, so 0012345 means 0.0012345.
        line2.replace(26, 7, "0012345");
        ASSERT_TRUE(Load(Joined({"ISS", line1, line2})));
        ASSERT_EQ(program.table.satCount, 1);
        EXPECT_DOUBLE_EQ(program.table.rawElements[1], c.raw) << c.columns19to32;
        EXPECT_DOUBLE_EQ(Slot(1).epoch, c.raw + 1900000.0) << c.columns19to32;
        EXPECT_DOUBLE_EQ(Slot(1).eccentricity, 0.0012345);
    }
}

TEST_F(TwoLineStepping, ShortLinesTakeWhatIsThere) {
    // Line 2 cut after the mean anomaly: mean motion and revolution are 0.
    ASSERT_TRUE(Load(Joined({"CUT", Line1(8), Line2(8).substr(0, 51)})));
    ASSERT_EQ(program.table.satCount, 1);
    EXPECT_DOUBLE_EQ(Slot(1).meanAnomaly, 39.5332);
    EXPECT_EQ(Slot(1).meanMotion, 0.0);
    EXPECT_EQ(Slot(1).epochRev, 0.0f);
    EXPECT_FALSE(Slot(1).predictable);
}

TEST_F(TwoLineStepping, AtMost300SetsAreLoaded) {
    Lines lines;
    for (int i = 1; i <= 302; ++i) {
        lines.push_back("SAT " + std::to_string(i));
        // The element lines repeat every 50 sets, so the numbered name is what identifies a slot's
        // record.
        lines.push_back(Line1(i % 50));
        lines.push_back(Line2(i % 50));
    }
    // Slot 301 is the first past the limit; its marker would be overwritten if set 301 were
    // stored. The two surplus sets do not make the load fail.
    program.table.slots[301].satName = "untouched";
    ASSERT_TRUE(Load(Joined(lines)));
    EXPECT_EQ(program.table.satCount, 300);
    EXPECT_EQ(Slot(300).satName, "SAT 300");
    EXPECT_EQ(Slot(301).satName, "untouched");
}

TEST_F(TwoLineStepping, ALineBeyond32767BytesIsCut) {
    const std::string longName(40000, 'N');
    ASSERT_TRUE(Load(Joined({longName, Line1(0), Line2(0), "UO-11", Line1(1), Line2(1)})));
    ASSERT_EQ(program.table.satCount, 2);
    EXPECT_EQ(Slot(1).satName, std::string(32767, 'N'));
    EXPECT_EQ(Slot(2).satName, "UO-11");
}

TEST_F(TwoLineStepping, ALoadOverwritesOnlyTheSlotsItFills) {
    ASSERT_TRUE(
        Load(Joined({"A", Line1(0), Line2(0), "B", Line1(1), Line2(1), "C", Line1(2), Line2(2)})));
    ASSERT_TRUE(Load(Joined({"D", Line1(3), Line2(3)})));
    EXPECT_EQ(Names(), Lines{"D"});
    // Slots above the new count keep their old records, so satCount, not a slot's content, tells
    // which ones belong to the current load.
    EXPECT_EQ(Slot(2).satName, "B");
}

}  // namespace
}  // namespace tav
