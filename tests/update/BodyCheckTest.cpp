// The check a downloaded body passes before it may replace an element file.

#include <gtest/gtest.h>

#include <string>

#include "UpdateTestKit.h"
#include "companion/ElementFile.h"
#include "elements/ElementNotes.h"
#include "update/BodyCheck.h"

namespace tav {
namespace {

// 20 January 2018 00:00 UTC.
constexpr double kDay20Jan2018 = 14629.0;

TEST(CheckElementBody, ReadsTheFiguresOfAGoodFileInEitherFormat) {
    const BodyCheck twoLine = CheckElementBody(TestDataFile("real_tle_50.txt"));
    EXPECT_TRUE(twoLine.accepted) << twoLine.problem;
    EXPECT_EQ(twoLine.setsRead, 50);
    EXPECT_EQ(twoLine.predictable, 50);
    // Epochs are day counts in which 14629 is the midnight that starts 20 January 2018, so day 0
    // is 1 January 1978. The newest set, at 1.23577756 days past that midnight, is from about
    // 05:39 on the 21st. The tolerance of 1e-6 day is just under 0.1 s.
    EXPECT_NEAR(twoLine.oldestEpoch, kDay20Jan2018 + 0.36520111, 1e-6);
    EXPECT_NEAR(twoLine.newestEpoch, kDay20Jan2018 + 1.23577756, 1e-6);

    const BodyCheck amsat = CheckElementBody(DemoFile("AMSAT.TXT"));
    EXPECT_TRUE(amsat.accepted) << amsat.problem;
    EXPECT_EQ(amsat.setsRead, 8);
    EXPECT_EQ(amsat.predictable, 8);
    EXPECT_NEAR(amsat.oldestEpoch, kDay20Jan2018 + 0.54856505, 1e-6);
    EXPECT_NEAR(amsat.newestEpoch, kDay20Jan2018 + 0.92882759, 1e-6);
}

TEST(CheckElementBody, RefusesWhatIsNoUsableElementFile) {
    const std::string tle = TestDataFile("real_tle_50.txt");
    const std::string amsat = DemoFile("AMSAT.TXT");
    // The HTML and binary bodies carry all of the good file's text, so they must be refused for
    // what surrounds the sets. The cuts are taken from the end, which leaves every earlier set
    // whole: the refusal has to come from the last one alone.
    const struct {
        const char* what;
        // A std::string holds the NUL bytes of the binary case, whose literal is given its length
        // of 6; without that it would stop at the first NUL, after three bytes.
        std::string body;
        const char* problem;
    } cases[] = {
        {"empty", "", "the body is empty"},
        {"blank lines", "\r\n\r\n  \n", "the body is empty"},
        {"HTML page", "<!DOCTYPE html>\n<html><body><pre>\n" + tle + "</pre></body></html>\n",
         "an HTML page, not element sets"},
        {"binary", std::string("\x1f\x8b\x08\0\0\0", 6) + tle, "binary data, not element sets"},
        {"text without sets", "Service temporarily unavailable.\nPlease retry later.\n",
         "no element sets in it"},
        {"line 2 cut short", tle.substr(0, tle.size() - 20), "the body ends inside an element set"},
        {"cut after a line 1", tle.substr(0, tle.rfind("\n2 ") + 1),
         "the body ends inside an element set"},
        {"AMSAT record cut", amsat.substr(0, amsat.rfind("Mean motion:")),
         "the body ends inside the record of a satellite"},
        {"AMSAT record without its checksum", amsat.substr(0, amsat.rfind("Checksum:")),
         "the body ends inside the record of a satellite"},
        // Eccentricity 1.5 and no mean motion: read, but nothing to predict.
        {"no predictable set",
         "BROKEN\n1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\n"
         "2 07530 101.6660 350.5859 5011799 260.7489 115.8236  0.00000000975917\n",
         "no predictable element set in it"},
    };
    for (const auto& c : cases) {
        const BodyCheck check = CheckElementBody(c.body);
        EXPECT_FALSE(check.accepted) << c.what;
        // The whole message is compared, so rewording a problem in the check means changing this
        // table too.
        EXPECT_EQ(check.problem, c.problem) << c.what;
    }
}

// OMM bodies cut part-way: the readers would keep the rows before the cut,
// so the check itself must see that the text did not end as a file ends.
TEST(CheckElementBody, TakesWholeOmmBodiesAndRefusesCutOnes) {
    const std::string csv = TestDataFile("real_50.csv");
    const std::string json = TestDataFile("real_50.json");
    // Pointers let the loop visit both bodies without copying them into the list.
    for (const std::string* whole : {&csv, &json}) {
        const BodyCheck check = CheckElementBody(*whole);
        EXPECT_TRUE(check.accepted) << check.problem;
        EXPECT_EQ(check.setsRead, 50);
    }
    // The search starts one character before the final line end; from the last character it would
    // find that line end itself and give the end of the file instead of the start of the last row.
    const std::size_t lastRow = csv.rfind('\n', csv.size() - 2) + 1;
    const struct {
        const char* what;
        std::string body;
        const char* problem;
    } cases[] = {
        {"CSV cut inside its last row", csv.substr(0, lastRow + 40),
         "the body ends inside a CSV record"},
        {"CSV cut inside its last field", csv.substr(0, csv.size() - 4),
         "the body ends inside a CSV record"},
        {"JSON cut inside an object", json.substr(0, json.size() / 2),
         "the body ends inside the JSON text"},
        {"JSON without its closing bracket", json.substr(0, json.rfind(']')),
         "the body ends inside the JSON text"},
    };
    for (const auto& c : cases) {
        const BodyCheck check = CheckElementBody(c.body);
        EXPECT_FALSE(check.accepted) << c.what;
        EXPECT_EQ(check.problem, c.problem) << c.what;
    }
}

TEST(CheckElementBody, TakesAFileEndingWithoutALineEnd) {
    std::string tle = TestDataFile("real_tle_50.txt");
    while (tle.back() == '\n' || tle.back() == '\r') tle.pop_back();
    const BodyCheck check = CheckElementBody(tle);
    EXPECT_TRUE(check.accepted) << check.problem;
    EXPECT_EQ(check.setsRead, 50);
}

// Predictable as tav-list judges it (one model or the other can use the set at
// its epoch), and two-line checksums: most failing refuses the body.
TEST(CheckElementBody, CountsOnlySetsAModelCanUseAndRefusesMostlyBadChecksums) {
    const std::string header =
        "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,REV_AT_EPOCH,MEAN_MOTION_DOT\n";
    const std::string row = ",2018-01-20T21:33:14,32.9,28.7,39.5,9561,0.00002\n";
    std::string tle = TestDataFile("real_tle_50.txt");
    // Each line 2 ends in its checksum digit: one changed digit fails the line.
    const auto spoil = [](std::string text, int sets) {
        std::size_t at = 0;
        for (int i = 0; i < sets; ++i) {
            at = text.find("\n2 ", at + 1);
            char& digit = text[at + 69];
            // A 9 becomes 0 and any other digit goes up by one, so the character stays a digit and
            // can no longer equal the line's sum modulo 10.
            digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
        }
        return text;
    };
    const struct {
        const char* what;
        std::string body;
        bool accepted;
        // Sets with a bad checksum still count here while the body is accepted: 3 spoiled of 50
        // leave 50. With 26 of 50, just over half, the body is refused and the figure is 0,
        // although 24 sets are intact.
        int predictable;
        int badChecksums;
    } cases[] = {
        {"perigee inside the Earth", header + "LOW,20,0.001,51.6" + row, false, 0, 0},
        {"eccentricity 0.99", header + "FLAT,15.5,0.99,51.6" + row, false, 0, 0},
        {"a few bad checksums", spoil(tle, 3), true, 50, 3},
        {"most bad checksums", spoil(tle, 26), false, 0, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BodyCheck check = CheckElementBody(c.body);
        EXPECT_EQ(check.accepted, c.accepted) << check.problem;
        EXPECT_EQ(check.predictable, c.predictable);
        EXPECT_EQ(check.badChecksums, c.badChecksums);
    }
    // Finding the text at position 0 tests only how the message starts; what follows the bracket
    // is left open.
    EXPECT_EQ(
        CheckElementBody(spoil(tle, 26)).problem.rfind("26 sets fail the two-line checksum (", 0),
        0u);
}

// A catalogue's body is read on the machine's cores: the same sets, skips and checksum
// failures as one thread's reading, so the same figures and note.
TEST(CheckElementBody, ReadsALargeBodyOnThePoolAsOneThreadDoes) {
    const std::string tle = TestDataFile("real_tle.txt");
    std::string body;
    while (body.size() < 1024 * 1024) body += tle;
    // A checksum digit wrong near the start and one near the end, a line 2 damaged inside.
    const auto breakDigit = [&body](std::size_t line1) {
        // The character before the line end is taken as the checksum, which holds only for lines
        // ending in a bare \n; with \r\n this would hit the \r.
        char& digit = body[body.find('\n', line1) - 1];
        digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
    };
    breakDigit(body.find("\n1 ") + 1);
    breakDigit(body.rfind("\n1 ") + 1);
    body.replace(body.find("\n2 ", body.size() / 2) + 9, 8, "xx.yyyyy");
    const ParsedElements one = ParseElements(body, kEverySet, true);
    const ParsedElements pooled = ParseElementBytes(body);
    ASSERT_GT(one.sets.size(), 6000u);
    ASSERT_EQ(pooled.sets.size(), one.sets.size());
    // Every 97th set is enough, at least 62 of them: a set lost in one place and doubled in
    // another would keep the size equal but shift the sets between, which the samples are there to
    // show.
    for (std::size_t i = 0; i < one.sets.size(); i += 97) {
        EXPECT_EQ(pooled.sets[i].catalogNumber, one.sets[i].catalogNumber) << i;
        EXPECT_EQ(pooled.sets[i].epoch, one.sets[i].epoch) << i;
    }
    EXPECT_EQ(pooled.badChecksums, one.badChecksums);
    ASSERT_EQ(pooled.skipped.size(), one.skipped.size());
    // Element 0 of both lists is read next, so an empty list has to end the test here.
    ASSERT_FALSE(one.skipped.empty());
    EXPECT_EQ(pooled.skipped[0].where, one.skipped[0].where);
    EXPECT_EQ(pooled.skipped[0].why, one.skipped[0].why);

    const BodyCheck check = CheckElementBody(body);
    EXPECT_TRUE(check.accepted) << check.problem;
    EXPECT_EQ(check.setsRead, static_cast<int>(one.sets.size()));
    EXPECT_EQ(check.badChecksums, 2);
    EXPECT_EQ(check.checksumNote, ChecksumNote(one));
}

}  // namespace
}  // namespace tav
