// The transmitter list: the fixture of real satellites with broken records,
// how each kind of broken text is told apart, the default file's name, and the
// body check tav-update relies on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "companion/Transmitters.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

const std::string kFixture = std::string(TAV_TEST_DATA_DIR) + "/transmitters.json";

TEST(Transmitters, FixtureGivesEachRealTransmitterAndCountsTheBrokenRecords) {
    const TransmitterList list = ReadTransmitterFile(kFixture);
    ASSERT_EQ(list.problem, "");
    // The checks below index up to 8, so a wrong count has to stop the test here.
    ASSERT_EQ(list.transmitters.size(), 9u);
    EXPECT_EQ(list.skipped, 6);  // five broken objects and a bare number

    const Transmitter& so50 = list.transmitters[0];
    EXPECT_EQ(so50.catalogNumber, 27607);
    EXPECT_EQ(so50.mode, "FM");
    EXPECT_EQ(so50.uplinkLowHz, 145850000.0);
    EXPECT_EQ(so50.downlinkLowHz, 436795000.0);
    // This record has one downlink frequency and no data rate, so the upper edge and the baud stay
    // unset.
    EXPECT_FALSE(so50.downlinkHighHz);
    EXPECT_FALSE(so50.baud);
    EXPECT_TRUE(so50.Live());

    const Transmitter& ao7b = list.transmitters[1];
    EXPECT_EQ(ao7b.catalogNumber, 7530);
    EXPECT_TRUE(ao7b.invert);
    EXPECT_EQ(ao7b.type, "Transponder");
    // A linear transponder covers a band, so both edges are given; its uplink mode is kept apart
    // from the downlink's.
    EXPECT_EQ(ao7b.uplinkHighHz, 432175000.0);
    EXPECT_EQ(ao7b.downlinkHighHz, 145975000.0);
    EXPECT_EQ(ao7b.uplinkMode, "LSB");
    EXPECT_FALSE(list.transmitters[2].invert);  // AO-7's mode A

    const Transmitter& dead = list.transmitters[6];
    EXPECT_EQ(dead.catalogNumber, 28375);
    EXPECT_FALSE(dead.alive);
    EXPECT_FALSE(dead.Live());

    EXPECT_EQ(list.transmitters[7].baud, 1200.0);
    EXPECT_EQ(list.transmitters[8].downlinkLowHz, 145800000.0);  // written as 145800000.0
}

// A transmitter is live unless something says otherwise: missing keys count as live, while either
// a false alive or a status such as invalid or inactive is enough to rule it out.
TEST(Transmitters, StatusDecidesLiveAsMuchAsAlive) {
    const struct {
        const char* record;
        bool live;
    } cases[] = {
        {R"({"norad_cat_id":1,"downlink_low":1e8})", true},  // neither given
        {R"({"norad_cat_id":1,"downlink_low":1e8,"alive":true,"status":"active"})", true},
        {R"({"norad_cat_id":1,"downlink_low":1e8,"alive":true,"status":"invalid"})", false},
        {R"({"norad_cat_id":1,"downlink_low":1e8,"alive":true,"status":"inactive"})", false},
        {R"({"norad_cat_id":1,"downlink_low":1e8,"alive":false})", false},
    };
    for (const auto& c : cases) {
        const TransmitterList list = ParseTransmitters(std::string("[") + c.record + "]");
        // A dead transmitter is still a usable record and stays in the list; whoever picks from
        // the list has to ask Live().
        ASSERT_EQ(list.transmitters.size(), 1u) << c.record;
        EXPECT_EQ(list.transmitters[0].Live(), c.live) << c.record;
    }
}

TEST(Transmitters, RecordsThatCannotBeUsedAreSkippedOneByOne) {
    // Each record has a single fault, in a catalogue number, a frequency or the type of a value.
    // An upper edge below its lower one is refused, and so is an upper edge whose own lower edge
    // is absent, even when the other direction has a valid frequency.
    const char* unusable[] = {
        R"({"downlink_low":145800000})",                         // no catalogue number
        R"({"norad_cat_id":"25544","downlink_low":145800000})",  // catalogue number as text
        R"({"norad_cat_id":25544.5,"downlink_low":145800000})",
        R"({"norad_cat_id":0,"downlink_low":145800000})",
        R"({"norad_cat_id":25544})",  // nothing to tune
        R"({"norad_cat_id":25544,"downlink_low":-145800000})",
        R"({"norad_cat_id":25544,"downlink_low":0})",
        R"({"norad_cat_id":25544,"downlink_low":1e999})",  // far past any radio
        R"({"norad_cat_id":25544,"downlink_low":[145800000]})",
        R"({"norad_cat_id":25544,"uplink_low":145800000,"uplink_high":145700000})",
        R"({"norad_cat_id":25544,"uplink_low":145800000,"downlink_high":145700000})",
        R"({"norad_cat_id":25544,"downlink_low":145800000,"invert":"no"})",
        R"({"norad_cat_id":25544,"downlink_low":145800000,"mode":{"name":"FM"}})",
        R"("a text")",
        R"([1,2])",
    };
    // The unknown key holds a nested list, which the parser must step over without rejecting the
    // record.
    const std::string good = R"({"norad_cat_id":25544,"downlink_low":145800000,"extra":[{}]})";
    for (const char* record : unusable) {
        const TransmitterList list =
            ParseTransmitters("[" + good + "," + record + "," + good + "]");
        EXPECT_EQ(list.problem, "") << record;
        EXPECT_EQ(list.transmitters.size(), 2u) << record;
        EXPECT_EQ(list.skipped, 1) << record;
    }
}

TEST(Transmitters, TextThatIsNoListSaysWhy) {
    // Text that ends too early, even empty text, is reported as cut off, whereas a fault before
    // the end gives its byte, counted from 1. In the trailing-comma row the closing brace is byte
    // 24; in the row with two lists the second opening bracket is byte 4.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"([{"norad_cat_id":25544,"downlink_low":1458)", "cut off part-way"},
        {R"([{"norad_cat_id":25544})", "cut off part-way"},
        {"", "cut off part-way"},
        {R"({"norad_cat_id":25544,"downlink_low":145800000})", "not a list of transmitters"},
        {"42", "not a list of transmitters"},
        {R"([{"norad_cat_id":25544,}])", "not JSON (at byte 24)"},
        {R"([] [])", "not JSON (at byte 4)"},
    };
    for (const auto& c : cases) {
        const TransmitterList list = ParseTransmitters(c.text);
        EXPECT_EQ(list.problem, c.problem) << c.text;
        // A lone object is refused even though it would be a good record inside a list.
        EXPECT_TRUE(list.transmitters.empty()) << c.text;
    }
}

TEST(Transmitters, FileErrorsAreClear) {
    TempDir dir;
    dir.WriteFile("big.jsn", "");
    // Stretches the empty file to 67,108,865 bytes, one past the limit, without writing that much
    // data. The bare name works because the temporary folder is the current one.
    ASSERT_EQ(::truncate("big.jsn", 64 * 1024 * 1024 + 1), 0);
    EXPECT_EQ(ReadTransmitterFile("big.jsn").problem,
              "larger than 64 MB, too large for a transmitter file");
    EXPECT_EQ(ReadTransmitterFile("missing.jsn").problem, "not found");
    // On POSIX systems a folder can be opened for reading, so it needs a message of its own rather
    // than a failed open.
    ASSERT_EQ(::mkdir("folder.jsn", 0755), 0);
    EXPECT_EQ(ReadTransmitterFile("folder.jsn").problem, "is a directory");
}

TEST(Transmitters, DefaultFileIsFoundInAnyLetterCase) {
    TempDir dir;
    EXPECT_EQ(FindTransmitterFile(dir.path().string()), "");
    // The folder's name is in upper case so that the real file can later stand beside it on a
    // case-sensitive file system.
    ASSERT_EQ(::mkdir("TRANSMIT.JSN", 0755), 0);  // a folder of that name is no file
    EXPECT_EQ(FindTransmitterFile(dir.path().string()), "");
    dir.WriteFile("transmit.jsn", ReadAll(kFixture));
    // Both names now match without regard to case, and the search must pass over the folder to
    // reach the file.
    EXPECT_EQ(FindTransmitterFile(dir.path().string()), (dir.path() / "transmit.jsn").string());
    // An empty folder name means the current one, and the result is then the bare file name with
    // no path before it.
    EXPECT_EQ(FindTransmitterFile(""), "transmit.jsn");
    EXPECT_EQ(ReadTransmitterFile(FindTransmitterFile("")).transmitters.size(), 9u);
}

}  // namespace
}  // namespace tav
