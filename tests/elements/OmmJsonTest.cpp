/*
 * Loads OMM JSON through the whole reader and looks at the satellite table that results. Texts are
 * built from the CSV fixture rows by JsonOf and then altered as strings, so these tests depend on
 * its exact layout of brackets, commas and line ends. They cover which objects count as sets, what
 * a syntax error or an oversized number costs, and when a text that begins like JSON is left to
 * the other formats. A failed load must leave the count in the table unchanged, while a recognised
 * OMM text without a usable set succeeds with a count of 0.
 */
#include <cfloat>
#include <string>
#include <vector>

#include "OmmTestKit.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

class OmmJson : public ReaderTest {};

std::vector<OmmRow> FixtureRowsFrom(int first, int count) {
    std::vector<OmmRow> rows;
    for (int i = first; i < first + count; ++i) rows.push_back(FixtureRow(i));
    return rows;
}

TEST_F(OmmJson, NumbersAsStringsAndPrettyOrOneLineTextGiveTheSameSets) {
    ASSERT_TRUE(Load(TestDataFile("real_tle_50.txt")));
    // A copy, because the loads below overwrite program.table.
    const SatelliteTable twoLine = program.table;
    const std::vector<OmmRow> rows = FixtureRowsFrom(0, 50);
    std::string pretty = JsonOf(rows);
    // The replacement is seven characters long, so adding 6 moves to its last blank, just before
    // the quote, and the search goes on behind the comma already handled.
    for (std::size_t at = 0; (at = pretty.find(",\"", at)) != std::string::npos; at += 6) {
        pretty.replace(at, 1, ",\r\n    ");
    }
    for (const std::string& text : {JsonOf(rows, true), "\xEF\xBB\xBF \r\n\t" + pretty}) {
        ASSERT_TRUE(Load(text));
        ExpectSameSets(twoLine, program.table);
    }
}

TEST_F(OmmJson, ASingleObjectIsOneSet) {
    const std::string array = JsonOf({FixtureRow(8)});
    // Removes the first and the last character, the array's brackets, and leaves the bare object.
    ASSERT_TRUE(Load(array.substr(1, array.size() - 2)));
    EXPECT_EQ(Names(), Lines{"ISS (ZARYA)"});
    ExpectIssElements(Slot(1));
}

TEST_F(OmmJson, OnlyScalarValuesOfTheTopLevelObjectsCount) {
    const std::string iss = JsonOf({FixtureRow(8)});
    const std::string body = iss.substr(2, iss.size() - 4);  // the members, without { }
    // Each object repeats the complete ISS members and then adds one that matters, so the outcome
    // shows the effect of the added member alone. Of the eight entries only the first and the
    // sixth may become sets.
    const std::string text =
        "[{" + body + ",\"NORAD_CAT_ID\":null,\"EXTRA\":{\"MEAN_MOTION\":1,\"X\":[1,{}]}}," +
        // A nested value stands for no value at all.
        "{" + body + ",\"MEAN_MOTION\":{\"value\":15.5}}," + "{" + body +
        ",\"MEAN_MOTION\":[15.5]}," + "{" + body + ",\"MEAN_MOTION\":null}," + "{" + body +
        ",\"MEAN_MOTION\":true}," +
        // Later members replace earlier ones; a catalogue number of any size.
        "{" + body +
        ",\"OBJECT_NAME\":\"SECOND\",\"NORAD_CAT_ID\":123456789012345678901234567890}," +
        // Arrays and objects below the top level are not sets.
        "[{" + body + "}],{\"ROWS\":[{" + body + "}]}]";
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Names(), (Lines{"ISS (ZARYA)", "SECOND"}));
    // The null came after a valid number in the same object and wiped it out. The catalogue number
    // is optional, so the set survives, unlike the one whose MEAN_MOTION became null.
    EXPECT_EQ(Slot(1).catalogNumber, "");
    EXPECT_EQ(Slot(1).meanMotion, 15.5419008);
    EXPECT_EQ(Slot(2).catalogNumber, "123456789012345678901234567890");
}

TEST_F(OmmJson, AnErrorEndsTheTextAfterTheSetsBeforeIt) {
    const std::string three = JsonOf(FixtureRowsFrom(0, 3));
    // The third set again, after the error: not read.
    const std::string third = JsonOf({FixtureRow(2)}).substr(1);
    // In every case the error comes before the third object is complete, so the two finished sets
    // remain. The last two cases append a valid third set, which would show up if reading resumed
    // after the error.
    const std::string cases[] = {
        three.substr(0, three.rfind("\"MEAN_MOTION_DDOT\"")),  // cut short
        three.substr(0, three.size() - 2) + ",}]",             // a trailing comma
        three.substr(0, three.rfind(",\n{")) + ",\n{\"OBJECT_NAME\":\"X\" \"EPOCH\"}," + third,
        three.substr(0, three.rfind(",\n{")) + ",\n{\"OBJECT_NAME\":\"\xff\"}," +
            third,  // not UTF-8
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(text.size() - 30));
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(Names(), (Lines{"OSCAR 7 (AO-7)", "UOSAT 2 (UO-11)"}));
    }
    // What follows the first value is never read.
    ASSERT_TRUE(Load(three + "garbage"));
    EXPECT_EQ(program.table.satCount, 3);
}

TEST_F(OmmJson, AHugeNumberSpoilsOnlyItsOwnObject) {
    // JsonOf writes these values as bare numbers, not strings, so the JSON parsing itself meets
    // them. 1e400 exceeds the largest double, about 1.8e308, and must not count as a syntax error,
    // which would lose the sets after it.
    const std::vector<OmmRow> rows = {
        FixtureRow(0, {{"MEAN_MOTION", "1e400"}}), FixtureRow(1, {{"INCLINATION", "-1e4000"}}),
        FixtureRow(2, {{"REV_AT_EPOCH", "123456789012345678901234567890"}}),
        FixtureRow(3, {{"ECCENTRICITY", "1e-400"}}), FixtureRow(4)};
    ASSERT_TRUE(Load(JsonOf(rows)));
    ASSERT_EQ(program.table.satCount, 5);
    EXPECT_FALSE(Slot(1).predictable);  // saturated at the largest double
    EXPECT_EQ(Slot(1).meanMotion, DBL_MAX);
    EXPECT_EQ(Slot(2).inclination, -DBL_MAX);
    // Too small is different from too large: 1e-400 simply becomes 0.
    EXPECT_EQ(Slot(4).eccentricity, 0.0);
    EXPECT_TRUE(Slot(5).predictable);
}

TEST_F(OmmJson, ALineOfAnyLengthIsReadWhole) {
    // The services write JSON as one line; 300 sets are far beyond a text line's 32767 bytes.
    std::vector<OmmRow> rows;
    // The 50 fixture rows repeat six times, so set 300 is row 299 % 50 = 49, the last of the
    // fixture.
    for (int i = 0; i < 300; ++i) rows.push_back(FixtureRow(i % 50));
    std::string text = JsonOf(rows);
    std::erase(text, '\n');
    ASSERT_GT(text.size(), 100000u);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(program.table.satCount, 300);
    EXPECT_EQ(Slot(300).satName, "ZDPS 2B");
}

TEST_F(OmmJson, ATextWithoutAnOmmObjectIsReadAsBefore) {
    const std::string amsat =
        "[Satellite list]\r\n"
        "Satellite: AO-7\r\nEpoch time: 18020.92882759\r\n"
        "Inclination: 101.6660\r\nRA of node: 350.5859\r\n"
        "Eccentricity: 0.0011799\r\nArg of perigee: 260.7489\r\n"
        "Mean anomaly: 115.8236\r\nMean motion: 12.53630761\r\n"
        "Decay rate: -3.1e-07\r\nEpoch rev: 97591\r\n";
    ASSERT_TRUE(Load(amsat));
    EXPECT_EQ(Names(), Lines{"AO-7"});
    // A first line that is valid JSON but no OMM object must not claim the file, so the two-line
    // set after it is still found.
    ASSERT_TRUE(Load("{ \"comment\": 1 }\r\nAO-7\r\n" + Line1(0) + "\r\n" + Line2(0) + "\r\n"));
    EXPECT_EQ(Names(), Lines{"AO-7"});

    // A marker value: if a refused text touched the count, it would no longer be 7.
    program.table.satCount = 7;
    for (const char* text : {"[]", "{}", "[1, 2, \"OBJECT_NAME\"]", "[{\"OBJECT_NAME\":\"X\"}]",
                             "[[{\"OBJECT_NAME\":\"X\",\"EPOCH\":\"2018-01-20T00:00:00\","
                             "\"MEAN_MOTION\":15}]]",
                             "[", "{\"OBJECT_NAME\":"}) {
        SCOPED_TRACE(text);
        platform.pauses.clear();
        EXPECT_FALSE(Load(text));
        // The pauses add up over loads, so they are cleared before each one, and exactly one pause
        // of 3 is expected for a refused file.
        EXPECT_EQ(platform.pauses, std::vector<int>{3});
        EXPECT_EQ(program.table.satCount, 7);
        EXPECT_FALSE(program.Files().IsOpen(3));
    }
    // The three keywords make it OMM even when the object lacks the others.
    ASSERT_TRUE(
        Load("[{\"OBJECT_NAME\":\"X\",\"EPOCH\":\"2018-01-20T00:00:00\",\"MEAN_MOTION\":15}]"));
    // Recognising the format and accepting a set are separate steps: the load succeeds, but the
    // object lacks needed values and is skipped.
    EXPECT_EQ(program.table.satCount, 0);
}

}  // namespace
}  // namespace tav
