/*
 * Builds AMSAT element files line by line, loads them and compares the satellite table with the
 * records that should have been kept. Record makes one complete record; its list of labels to
 * skip, Concat and Head turn that into files with repeated, incomplete or cut-off records. Where
 * two records share a name, only the revolution number shows which one was loaded. Loads within
 * one test fill the same table, so a second file can also show that nothing is left from the
 * first.
 */
#include <string>
#include <vector>

#include "ElementTestKit.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

// A record in the published layout; epochRev tells records apart.
Lines Record(const std::string& name, int epochRev, const Lines& skip = {}) {
    const Lines all = {
        "Satellite: " + name,
        "Catalog number: 25544",
        "Epoch time:      18020.89808844",
        "Element set:     999",
        "Inclination:       51.6424 deg",
        "RA of node:        32.9776 deg",
        "Eccentricity:    0.0003646",
        "Arg of perigee:    28.7227 deg",
        "Mean anomaly:      39.5332 deg",
        "Mean motion:     15.54190080 rev/day",
        "Decay rate:      2.078e-05 rev/day^2",
        "Epoch rev:       " + std::to_string(epochRev),
        "Checksum:        314",
        "",
    };
    Lines kept;
    for (const auto& line : all) {
        bool dropped = false;
        // A label drops a line only where it stands at the very start, so skipping "Epoch time:"
        // leaves "Epoch rev:" in the record.
        for (const auto& label : skip) dropped = dropped || line.rfind(label, 0) == 0;
        if (!dropped) kept.push_back(line);
    }
    return kept;
}

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class AmsatReader : public ReaderTest {
protected:
    std::vector<float> Revs() const {
        // Slots count from 1. The numbers used here are small and whole, so comparing them as
        // floats is exact.
        std::vector<float> revs;
        for (int i = 1; i <= program.table.satCount; ++i) revs.push_back(Slot(i).epochRev);
        return revs;
    }
};

TEST_F(AmsatReader, ThePublishedLayoutLoads) {
    ASSERT_TRUE(Load(Joined(Record("ISS", 9561))));
    ASSERT_EQ(Names(), Lines{"ISS"});
    const ElementSet& iss = Slot(1);
    ExpectIssElements(iss);
}

// AMSAT records carry no B*: none is taken over from a two-line file read before.
TEST_F(AmsatReader, NoBstarEvenAfterATwoLineFile) {
    ASSERT_TRUE(Load(Joined({"ISS", Line1(8), Line2(8)})));
    // Without this check the test could pass on a slot that never held a B* which might have been
    // left over.
    ASSERT_TRUE(Slot(1).hasBstar);
    ASSERT_TRUE(Load(Joined(Record("ISS", 9561))));
    EXPECT_FALSE(Slot(1).hasBstar);
    EXPECT_EQ(Slot(1).bstar, 0.0);
}

TEST_F(AmsatReader, ValuesFollowTheKeyAnywhereAndUnitsAreIgnored) {
    const Lines lines = {
        "free text before the first record",
        "Satellite:    NOAA 15   ",
        "  Epoch time:18021.5",
        "Inclination:    98.6130 deg",
        "RA of node:    1 2.5",  // blanks inside a number are skipped
        "Eccentricity:.001",
        "some line between the keys",
        "Arg of perigee: 90",
        "Mean anomaly: 270 deg",
        "Mean motion: 14.25 rev/day",
        "Decay rate: 1.23E-06 rev/day^2",
        "Epoch rev: 1D3",
    };
    ASSERT_TRUE(Load(Joined(lines)));
    ASSERT_EQ(Names(), Lines{"NOAA 15"});
    // The expected epoch is the 18021.5 of the file plus 1900000.
    EXPECT_DOUBLE_EQ(Slot(1).epoch, 1918021.5);
    EXPECT_DOUBLE_EQ(Slot(1).inclination, 98.613);
    EXPECT_DOUBLE_EQ(Slot(1).raan, 12.5);
    EXPECT_DOUBLE_EQ(Slot(1).eccentricity, 0.001);
    EXPECT_DOUBLE_EQ(Slot(1).decayRate, 1.23e-06);
    // D counts as an exponent letter like E, so 1D3 is 1000.
    EXPECT_EQ(Slot(1).epochRev, 1000.0f);
}

Lines Head(Lines lines, std::size_t count) {
    // The count must not exceed the number of lines, as resize would then add empty ones instead
    // of cutting.
    lines.resize(count);
    return lines;
}

// The names and revolution numbers are in slot order, one of each for every record kept.
struct RecordCase {
    const char* what;
    Lines lines;
    Lines names;
    std::vector<float> revs;
};

TEST_F(AmsatReader, RecordsAreAcceptedOrSkipped) {
    // Record lines 0 to 11 run from "Satellite:" to "Epoch rev:".
    const Lines lastOnRevLine = Concat({Record("A", 1), Head(Record("B", 2), 12)});
    const RecordCase cases[] = {
        {"two records", Concat({Record("A", 1), Record("B", 2)}), {"A", "B"}, {1, 2}},
        {"a name given twice: the first record wins",
         Concat({Record("A", 1), Record("A", 2), Record("B", 3)}),
         {"A", "B"},
         {1, 3}},
        {"a blank name", Concat({Record("  ", 1), Record("B", 2)}), {"B"}, {2}},
        {"the last record ends on its rev: line", lastOnRevLine, {"A", "B"}, {1, 2}},
        {"the file ends inside a record",
         Concat({Record("A", 1), Head(Record("B", 2), 11)}),
         {"A"},
         {1}},
        // A record missing a key ends at the next "Satellite:" line, which
        // starts the next record rather than lending it its values.
        {"a record missing a key",
         Concat({Record("A", 1), Record("B", 2, {"Mean motion:"}), Record("C", 3)}),
         {"A", "C"},
         {1, 3}},
        {"a record missing its first key",
         Concat({Record("B", 2, {"Epoch time:"}), Record("C", 3)}),
         {"C"},
         {3}},
        {"the record after an incomplete one is still checked for its name",
         Concat({Record("A", 1), Record("B", 2, {"Decay rate:"}), Record("A", 3), Record("D", 4)}),
         {"A", "D"},
         {1, 4}},
        {"an incomplete last record",
         Concat({Record("A", 1), Record("B", 2, {"Decay rate:"})}),
         {"A"},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second variant drops two bytes, the line end after the last line. After a whole
        // record that line is the blank one; in the case that ends on the "Epoch rev:" line, the
        // file then stops right behind the number.
        const std::string text = Joined(c.lines);
        // The last line with its end and without.
        for (const std::string& bytes : {text, text.substr(0, text.size() - 2)}) {
            ASSERT_TRUE(Load(bytes));
            EXPECT_EQ(Names(), c.names);
            EXPECT_EQ(Revs(), c.revs);
        }
    }
}

TEST_F(AmsatReader, ASatelliteLineEndsTheKeySearchEvenWhenItHoldsTheKey) {
    // B lacks "Epoch rev:"; the next record's name holds "rev:" itself.
    const Lines lines = Concat({Record("B", 2, {"Epoch rev:"}), Record("Xrev: 7", 3)});
    ASSERT_TRUE(Load(Joined(lines)));
    // Had the search for "rev:" accepted the "Satellite:" line, B would have been loaded with
    // revolution 7.
    EXPECT_EQ(Names(), Lines{"Xrev: 7"});
    EXPECT_EQ(Revs(), std::vector<float>{3});
}

TEST_F(AmsatReader, ALineBeyond32767BytesIsCut) {
    Lines lines = Record("A", 1);
    lines[0] = "Satellite: " + std::string(40000, 'N');
    ASSERT_TRUE(Load(Joined(lines)));
    ASSERT_EQ(program.table.satCount, 1);
    // "Satellite: " takes 11 of the 32767 bytes, so 32756 of the 40000 letters remain. The
    // revolution number checked next shows that the lines after the cut one are still read in
    // step.
    EXPECT_EQ(Slot(1).satName, std::string(32767 - 11, 'N'));
    EXPECT_EQ(Slot(1).epochRev, 1.0f);
}

TEST_F(AmsatReader, AtMost300RecordsAreLoaded) {
    Lines lines;
    for (int i = 1; i <= 301; ++i) {
        // Each record needs a name of its own: a repeated one would be skipped, and the count
        // would fall short without the limit being reached.
        const Lines record = Record("SAT " + std::to_string(i), i);
        lines.insert(lines.end(), record.begin(), record.end());
    }
    ASSERT_TRUE(Load(Joined(lines)));
    EXPECT_EQ(program.table.satCount, 300);
    EXPECT_EQ(Slot(300).satName, "SAT 300");
}

}  // namespace
}  // namespace tav
