/*
 * Loads OMM files through the whole reader, mostly as CSV, and compares the satellite table with
 * what the two-line form of the same data gives. Variations are made by changing values in fixture
 * rows with FixtureRow and writing them out with CsvOf or JsonOf. The tests separate three
 * outcomes: a file that is not OMM is refused with a pause, a file with an OMM header but no
 * usable row loads zero sets, and a bad row costs only itself. Slots count from 1 and fixture rows
 * from 0, so row 8, the ISS, is slot 9 when all rows are loaded.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OmmTestKit.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

class OmmReader : public ReaderTest {
protected:
    // Returns a copy, so later loads cannot change it. EXPECT_TRUE is used because the ASSERT
    // macros work only in functions that return void.
    SatelliteTable TwoLineTable() {
        EXPECT_TRUE(Load(TestDataFile("real_tle_50.txt")));
        return program.table;
    }
};

TEST_F(OmmReader, TheRealFixturesGiveTheTwoLineFilesSetsToTheBit) {
    const SatelliteTable twoLine = TwoLineTable();
    ASSERT_EQ(twoLine.satCount, 50);
    for (const char* file : {"real_50.csv", "real_50.json"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Load(TestDataFile(file)));
        // Equality to the bit requires that OMM values take the same rounding as two-line ones,
        // above all the epoch, which is computed from a date and time here.
        ExpectSameSets(twoLine, program.table);
        EXPECT_EQ(Slot(9).catalogNumber, "25544");
        ExpectIssElements(Slot(9));
    }
    EXPECT_TRUE(platform.pauses.empty());
}

TEST_F(OmmReader, CsvColumnsAreFoundByNameInAnyOrderWithAnyLineEnd) {
    const SatelliteTable twoLine = TwoLineTable();
    std::vector<std::string> columns = FixtureColumns();
    std::reverse(columns.begin(), columns.end());
    // The header name contains a comma and so has to be written in quotes. A reader that split the
    // header at every comma would shift all the columns after it.
    columns.insert(columns.begin() + 3, "COMMENT, WITH A COMMA");
    columns.push_back("CENTER_NAME");
    std::vector<OmmRow> rows;
    for (int i = 0; i < 50; ++i) {
        // The added comment holds quotes, a comma and a CR LF. That CR LF stays the same in the LF
        // and CR rounds, so it must be taken as part of the field whatever line end the file uses.
        rows.push_back(FixtureRow(
            i, {{"COMMENT, WITH A COMMA", "say \"hi\",\r\nthen go"}, {"CENTER_NAME", "EARTH"}}));
    }
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // For "\r" end[1] is the terminating null, which tells it from "\r\n".
        SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
        // A byte order mark and blank lines before the header, blank lines between rows.
        std::string text = CsvOf(columns, rows, end);
        // Finds the end of the header line and doubles it, which puts a blank line before the
        // first row.
        const std::size_t headerEnd = text.find(end, text.find("MEAN_MOTION"));
        text.insert(headerEnd + std::string(end).size(), end);
        ASSERT_TRUE(Load("\xEF\xBB\xBF" + std::string(end) + "  " + end + text));
        ExpectSameSets(twoLine, program.table);
        // The last line may lack its end.
        ASSERT_TRUE(Load(text.substr(0, text.size() - std::string(end).size())));
        ExpectSameSets(twoLine, program.table);
    }
}

TEST_F(OmmReader, RowsLackingANeededValueAreSkippedAndTheRestRead) {
    const struct {
        const char* what;
        std::map<std::string, std::string> changes;
    } skipped[] = {
        {"no MEAN_ANOMALY", {{"MEAN_ANOMALY", ""}}},
        {"no OBJECT_NAME", {{"OBJECT_NAME", ""}}},
        {"a blank name", {{"OBJECT_NAME", "   "}}},
        {"no REV_AT_EPOCH", {{"REV_AT_EPOCH", ""}}},
        {"no MEAN_MOTION_DOT", {{"MEAN_MOTION_DOT", ""}}},
        {"a mean motion that is no number", {{"MEAN_MOTION", "15.5 rev/day"}}},
        {"an eccentricity that is no number", {{"ECCENTRICITY", "n/a"}}},
        {"an epoch that is no date", {{"EPOCH", "2018-02-30T00:00:00"}}},
        {"an epoch in two-line form", {{"EPOCH", "18020.89808844"}}},
    };
    for (const auto& c : skipped) {
        SCOPED_TRACE(c.what);
        // The altered row stands between two good ones, so the second name shows that reading went
        // on after the skip. An empty change makes FixtureRow drop the keyword, and CsvOf then
        // writes an empty field.
        const std::vector<OmmRow> rows = {FixtureRow(0), FixtureRow(8, c.changes), FixtureRow(1)};
        ASSERT_TRUE(Load(CsvOf(FixtureColumns(), rows)));
        EXPECT_EQ(Names(), (Lines{"OSCAR 7 (AO-7)", "UOSAT 2 (UO-11)"}));
    }

    // A row shorter than the header lacks the columns it does not reach.
    std::string text = CsvOf(FixtureColumns(), {FixtureRow(0)});
    text += "SHORT,1998-067A,2018-01-20T21:33:14.841216\r\n";
    // Appends the second row without its header. The position comes from text, which works because
    // both texts start with the same header line.
    text += CsvOf(FixtureColumns(), {FixtureRow(1)}).substr(text.find("\r\n") + 2);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Names(), (Lines{"OSCAR 7 (AO-7)", "UOSAT 2 (UO-11)"}));
}

TEST_F(OmmReader, NamesAndCatalogueNumbersAsTheFileGivesThem) {
    // Five rows of the same satellite: sets are not merged, even when the name and the number
    // repeat.
    const std::vector<OmmRow> rows = {
        FixtureRow(8, {{"OBJECT_NAME", "  ISS (ZARYA), \"THE STATION\"  "}}),
        FixtureRow(8, {{"NORAD_CAT_ID", "100123"}}),
        FixtureRow(8, {{"NORAD_CAT_ID", "123456789012"}}),
        FixtureRow(8, {{"NORAD_CAT_ID", ""}}),
        FixtureRow(8, {{"NORAD_CAT_ID", "none"}}),
    };
    ASSERT_TRUE(Load(CsvOf(FixtureColumns(), rows)));
    ASSERT_EQ(program.table.satCount, 5);
    EXPECT_EQ(Slot(1).satName, "ISS (ZARYA), \"THE STATION\"");
    const Lines numbers = {Slot(1).catalogNumber, Slot(2).catalogNumber, Slot(3).catalogNumber,
                           Slot(4).catalogNumber, Slot(5).catalogNumber};
    // The number is kept as text, so twelve digits survive, and one that is missing or not numeric
    // becomes empty without costing the set.
    EXPECT_EQ(numbers, (Lines{"25544", "100123", "123456789012", "", ""}));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Slot(i).predictable) << i;
}

TEST_F(OmmReader, AnEpochYearOutside1957To2056IsStoredAndCountedButNotPredicted) {
    // The rows lie just outside and just inside both ends of the window.
    const std::vector<OmmRow> rows = {FixtureRow(0, {{"EPOCH", "2057-01-01T00:00:00"}}),
                                      FixtureRow(1, {{"EPOCH", "1956-12-31T12:00:00Z"}}),
                                      FixtureRow(2, {{"EPOCH", "2056-12-31T12:00:00"}}),
                                      FixtureRow(3, {{"EPOCH", "1957-01-01T00:00:00"}})};
    ASSERT_TRUE(Load(CsvOf(FixtureColumns(), rows)));
    ASSERT_EQ(program.table.satCount, 4);
    EXPECT_FALSE(Slot(1).predictable);
    EXPECT_FALSE(Slot(2).predictable);
    EXPECT_TRUE(std::isnan(Slot(1).epoch));
    EXPECT_EQ(Slot(1).satName, "OSCAR 7 (AO-7)");
    EXPECT_TRUE(Slot(3).predictable);
    // The stored epoch is the two-line value plus 1900000: 56366.5 becomes 1956366.5, so 2056
    // appears as 1956 in it, and 57001.0 becomes 1957001.0 below.
    EXPECT_EQ(Slot(3).epoch, 1956366.5);
    EXPECT_TRUE(Slot(4).predictable);
    EXPECT_EQ(Slot(4).epoch, 1957001.0);
}

TEST_F(OmmReader, AHeaderWithoutRowsOrWithoutANeededColumnLoadsNoSet) {
    std::vector<std::string> noInclination = FixtureColumns();
    // The column has to exist in the fixture, since erase must not be given the end iterator.
    noInclination.erase(std::find(noInclination.begin(), noInclination.end(), "INCLINATION"));
    const std::string cases[] = {
        CsvOf(FixtureColumns(), {}),
        "OBJECT_NAME,EPOCH,MEAN_MOTION",
        "\"OBJECT_NAME\",\"EPOCH\",\"MEAN_MOTION\"\n\n\n",
        CsvOf(noInclination, {FixtureRow(0), FixtureRow(1)}),
    };
    // Starts from a count other than 0, so the first load shows that the count is really set to 0
    // and not just left alone.
    program.table.satCount = 7;
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(program.table.satCount, 0);
        EXPECT_TRUE(platform.pauses.empty());
        EXPECT_FALSE(program.Files().IsOpen(3));
    }
}

TEST_F(OmmReader, OnlyAHeaderNamingTheThreeKeywordsMakesAnOmmFile) {
    // These are no OMM files and hold no other format either.
    const std::string notOmm[] = {
        "OBJECT_NAME,EPOCH\r\nISS,2018-01-20T21:33:14\r\n",
        "NAME,EPOCH,MEAN_MOTION\r\n",
        "free text\r\nOBJECT_NAME,EPOCH,MEAN_MOTION\r\n",
        "OBJECT_NAME;EPOCH;MEAN_MOTION\r\n",
    };
    for (const auto& text : notOmm) {
        SCOPED_TRACE(text);
        platform.pauses.clear();
        EXPECT_FALSE(Load(text));
        EXPECT_EQ(platform.pauses, std::vector<int>{3});
    }
    // A two-line file is read as before, whatever its later lines hold.
    ASSERT_TRUE(Load(Joined({"AO-7", Line1(0), Line2(0), "OBJECT_NAME,EPOCH,MEAN_MOTION"})));
    EXPECT_EQ(Names(), Lines{"AO-7"});
    // Key names in any letter case.
    ASSERT_TRUE(Load("object_name,Epoch,MEAN_motion\r\n"));
}

TEST_F(OmmReader, AtMost300SetsAreLoaded) {
    std::vector<OmmRow> rows;
    // Numbering from 1 makes the name match the slot: "SAT 300" belongs in slot 300, and two more
    // rows remain to overrun the limit.
    for (int i = 1; i <= 302; ++i)
        rows.push_back(FixtureRow(i % 50, {{"OBJECT_NAME", "SAT " + std::to_string(i)}}));
    // Marks the slot behind the last permitted one, so that a write past the limit shows even when
    // the count is right.
    program.table.slots[301].satName = "untouched";
    for (const std::string& text : {CsvOf(FixtureColumns(), rows), JsonOf(rows)}) {
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(program.table.satCount, 300);
        EXPECT_EQ(Slot(300).satName, "SAT 300");
        EXPECT_EQ(Slot(301).satName, "untouched");
    }
}

}  // namespace
}  // namespace tav
