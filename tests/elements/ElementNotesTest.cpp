// What the parser records about sets the companions cannot trust: failing
// two-line checksums and letters in number fields (read leniently as ever by
// the interactive program), and why a set read is not predictable.

#include <gtest/gtest.h>

#include <string>

#include "elements/ElementNotes.h"
#include "elements/ElementParser.h"

namespace tav {
namespace {

const std::string kName = "ISS (ZARYA)\n";
const std::string kLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n";
const std::string kLine2 =
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";

TEST(ElementChecksum, TheParserRecordsTheSetsWhoseChecksumFails) {
    std::string mistyped = kLine2;
    mistyped.replace(60, 1, "9");  // the mean motion 15.54190090: the checksum says 4, not 5
    std::string unchecked = kLine2;
    unchecked.replace(68, 1, " ");  // no checksum digit at all
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::size_t> bad;
    } cases[] = {
        {"good", kName + kLine1 + kLine2, {}},
        {"mistyped second of two", kName + kLine1 + kLine2 + "TYPO\n" + kLine1 + mistyped, {1}},
        {"no checksum digit", kName + kLine1 + unchecked, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool strict : {false, true}) {
            const ParsedElements parsed = ParseElements(c.bytes, kEverySet, strict);
            EXPECT_EQ(parsed.badChecksums, c.bad);
        }
    }
    const ParsedElements two = ParseElements(kName + kLine1 + mistyped + "B\n" + kLine1 + mistyped);
    EXPECT_EQ(ChecksumNote(two), "2 sets fail the two-line checksum (ISS (ZARYA), B)");
    EXPECT_EQ(ChecksumNote(ParseElements(kName + kLine1 + kLine2)), "");
}

TEST(ElementChecksum, ALetterInANumberIsPassedOverOnlyWhenStrict) {
    std::string lettered = kLine2;
    lettered.replace(59, 1, "A");  // 15.5419A080, the checksum still matches
    const std::string bytes = kName + kLine1 + lettered;
    const ParsedElements lenient = ParseElements(bytes);
    ASSERT_EQ(lenient.sets.size(), 1u);  // the interactive program reads it as it always did
    EXPECT_TRUE(lenient.badChecksums.empty());
    const ParsedElements strict = ParseElements(bytes, kEverySet, true);
    EXPECT_TRUE(strict.sets.empty());
    ASSERT_EQ(strict.skipped.size(), 1u);
    EXPECT_EQ(strict.format, ElementFormat::TwoLine);
}

TEST(UnpredictableReason, NamesWhatTheModelRefuses) {
    const std::string header =
        "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,REV_AT_EPOCH,MEAN_MOTION_DOT\n";
    const struct {
        const char* values;  // mean motion, eccentricity, inclination
        const char* reason;
    } cases[] = {
        {"15.5,-0.1,51.6", "eccentricity out of range"},
        {"15.5,1.0,51.6", "eccentricity out of range"},
        {"0,0.001,51.6", "mean motion not positive"},
        {"15.5,0.001,1e308", "elements beyond what the model can compute"},
        {"15.5,0.001,51.6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const ParsedElements parsed = ParseElements(header + "SAT,2018-01-20T21:33:14," + c.values +
                                                    ",32.9,28.7,39.5,9561,0.00002\n");
        ASSERT_EQ(parsed.sets.size(), 1u);
        EXPECT_EQ(UnpredictableReason(parsed.sets[0]), c.reason);
        EXPECT_EQ(UnpredictableNotes(parsed).size(), std::string(c.reason).empty() ? 0u : 1u);
    }
}

}  // namespace
}  // namespace tav
