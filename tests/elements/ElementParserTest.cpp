// The parser from bytes: every set of a file when asked, the interactive
// limit when given, and the records it passed over with the reason.

#include <gtest/gtest.h>

#include <string>

#include "ElementTestKit.h"
#include "elements/ElementParser.h"

namespace tav {
namespace {

TEST(ParseElements, ReturnsEverySetOrStopsAtTheLimit) {
    // 350 sets: more than the interactive table holds.
    const std::string file = TestDataFile("real_tle.txt") + TestDataFile("real_tle_50.txt");
    const ParsedElements every = ParseElements(file);
    EXPECT_EQ(every.format, ElementFormat::TwoLine);
    EXPECT_EQ(every.sets.size(), 350u);
    EXPECT_FALSE(every.reachedLimit);
    const ParsedElements table = ParseElements(file, kMaxSatellites);
    ASSERT_EQ(table.sets.size(), 300u);
    EXPECT_TRUE(table.reachedLimit);
    // Index 299 is the 300th set. The limit cuts off the end of the file and does not change which
    // sets come first or their order.
    EXPECT_EQ(table.sets.back().satName, every.sets[299].satName);
    EXPECT_TRUE(table.sets.back().predictable);
}

TEST(ParseElements, TellsTheFormatAndWhatItSkipped) {
    const std::string iss = "ISS\r\n" + Line1(8) + "\r\n" + Line2(8) + "\r\n";
    std::string badColumn = Line2(9);
    badColumn[10] = 'x';
    // The name line is left out so that each use can put its own "Satellite:" line in front.
    // "Epoch rev:" comes last and completes a record. The UO-11 record stops after its epoch, so
    // the next key looked for, "nation:" as found in "Inclination:", is the one reported.
    const std::string amsatRecord =
        "Epoch time: 18020.5\nInclination: 51.6\nRA of node: 32.9\nEccentricity: 0.0003\n"
        "Arg of perigee: 28.7\nMean anomaly: 39.5\nMean motion: 15.5\nDecay rate: 0.0\n"
        "Epoch rev: 9561\n";
    const struct {
        const char* what;
        std::string bytes;
        ElementFormat format;
        std::size_t sets;
        std::vector<std::string> skipped;
    } cases[] = {
        {"nothing known", "hello\nworld\n", ElementFormat::None, 0, {}},
        {"two-line with a bad line 2",
         iss + "UO-11\r\n" + Line1(9) + "\r\n" + badColumn + "\r\n" + "X\r\n" + Line1(9) +
             "\r\nnot a line 2\r\n",
         ElementFormat::TwoLine,
         1,
         {"a line 2 without a digit in column 11", "a line 1 without its line 2"}},
        {"AMSAT: a second name, no name, a record cut short",
         "Satellite: AO-7\n" + amsatRecord + "Satellite: AO-7\n" + amsatRecord +
             "Satellite:  \nSatellite: UO-11\nEpoch time: 18020.5\n",
         ElementFormat::Amsat,
         1,
         {"a second record for AO-7", "a record without a name",
          "the record of UO-11 has no \"nation:\" line"}},
        {"OMM JSON object without its epoch",
         R"([{"OBJECT_NAME":"A","EPOCH":"2018-01-20T12:00:00","MEAN_MOTION":15.5,)"
         R"("ECCENTRICITY":0.001,"INCLINATION":51.6,"RA_OF_ASC_NODE":10,"ARG_OF_PERICENTER":5,)"
         R"("MEAN_ANOMALY":7,"BSTAR":0,"MEAN_MOTION_DOT":0,"REV_AT_EPOCH":1},)"
         R"({"OBJECT_NAME":"B","MEAN_MOTION":15.5}])",
         ElementFormat::OmmJson,
         1,
         {"an object without a valid value for every needed keyword"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedElements parsed = ParseElements(c.bytes);
        EXPECT_EQ(parsed.format, c.format);
        EXPECT_EQ(parsed.sets.size(), c.sets);
        // The reasons are compared as a whole list, so a missing, extra or reordered one fails the
        // case, not just a wrong text.
        std::vector<std::string> why;
        for (const SkippedRecord& skipped : parsed.skipped) why.push_back(skipped.why);
        EXPECT_EQ(why, c.skipped);
    }
}

}  // namespace
}  // namespace tav
