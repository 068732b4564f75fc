// A file read in pieces on a pool gives what one reading from the start gives:
// the same sets, the same records passed over at the same places, the same
// checksum failures, whatever the pool's size and wherever a fault falls
// against the pieces' edges.

#include <gtest/gtest.h>

#include <string>

#include "ElementTestKit.h"
#include "core/WorkPool.h"
#include "elements/ElementPieces.h"

namespace tav {
namespace {

// 900 sets (the real 300 three times), a fault of another kind in most of them
// and the line ends changing, so that piece edges fall inside faulty records.
std::string FaultyTwoLineFile() {
    std::vector<std::string> lines;
    std::istringstream in(TestDataFile("real_tle.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::string file;
    for (int i = 0; i < 900; ++i) {
        std::string name = lines[3 * (i % 300)], line1 = lines[3 * (i % 300) + 1],
                    line2 = lines[3 * (i % 300) + 2];
        const std::string end = i % 11 < 5 ? "\r\n" : "\n";
        switch (i % 8) {
            case 1:
                file += "a stray line" + end;
                break;  // out of step
            case 2:
                line2.clear();
                break;  // line 1 without line 2: the next name taken for it
            case 3:
                line2[10] = 'x';
                break;  // no digit in column 11
            case 4:
                line1[68] = line1[68] == '0' ? '1' : '0';
                break;  // checksum
            case 5:
                line2[55] = 'A';
                break;  // mistyped number
            case 6:
                name += ", WITH A COMMA";
                break;  // the item ends there
            default:
                break;
        }
        if (i % 8 == 7) name = "\"QUOTED, \" NAME";  // a quote ends at the line end
        file += name + end + line1 + end + (line2.empty() ? "" : line2 + end);
    }
    return file;
}

// The 12 AMSAT records 40 times: every name after the first round is taken,
// across the pieces; some records lack a line, before and after their name is taken.
std::string FaultyAmsatFile() {
    const std::string demo = DemoFile("AMSAT.TXT");
    std::string file;
    for (int round = 0; round < 40; ++round) {
        std::string copy = demo;
        if (round % 3 == 0) {
            const std::size_t at = copy.find("Mean motion:", copy.size() * round / 120);
            if (at != std::string::npos) copy.erase(at, copy.find('\n', at) + 1 - at);
        }
        if (round % 4 == 1) copy = "Satellite: NEW " + std::to_string(round) + "\n" + copy;
        file += copy;
    }
    return file;
}

// The 50 OMM rows 14 times under one header after a byte order mark, with a row
// too short to read, a blank line and a quoted name holding a line end now and then.
std::string FaultyOmmCsvFile() {
    const std::string csv = TestDataFile("real_50.csv");
    const std::size_t rows = csv.find('\n') + 1;
    std::string file = "\xEF\xBB\xBF" + csv.substr(0, rows);  // a byte order mark first
    for (int round = 0; round < 14; ++round) {
        std::string body = csv.substr(rows);
        body.insert(body.find('\n', body.size() / 3) + 1, "SHORT,ROW\n\n");
        body.insert(body.find('\n', body.size() / 2) + 1,
                    "\"TWO\nLINES\",X,2018-01-20T00:00:00,15.5\n");
        file += body;
    }
    return file;
}

void ExpectSameReading(const ParsedElements& one, const ParsedElements& pieces) {
    EXPECT_EQ(pieces.format, one.format);
    ASSERT_EQ(pieces.sets.size(), one.sets.size());
    for (std::size_t i = 0; i < one.sets.size(); ++i) {
        const ElementSet& a = one.sets[i];
        const ElementSet& b = pieces.sets[i];
        ASSERT_EQ(b.satName, a.satName) << "set " << i;
        EXPECT_EQ(b.catalogNumber, a.catalogNumber);
        EXPECT_EQ(b.epoch, a.epoch);
        EXPECT_EQ(b.meanAnomaly, a.meanAnomaly);
        EXPECT_EQ(b.meanMotion, a.meanMotion);
        EXPECT_EQ(b.bstar, a.bstar);
        EXPECT_EQ(b.predictable, a.predictable);
    }
    ASSERT_EQ(pieces.skipped.size(), one.skipped.size());
    for (std::size_t i = 0; i < one.skipped.size(); ++i) {
        EXPECT_EQ(pieces.skipped[i].where, one.skipped[i].where) << "skip " << i;
        EXPECT_EQ(pieces.skipped[i].why, one.skipped[i].why) << "skip " << i;
    }
    EXPECT_EQ(pieces.badChecksums, one.badChecksums);
    EXPECT_EQ(pieces.reachedLimit, one.reachedLimit);
}

TEST(ParseElementsOn, GivesOneReadingsSetsAndSkipsForAnyPool) {
    const struct {
        const char* what;
        std::string bytes;
        ElementFormat format;
    } files[] = {
        {"two-line", FaultyTwoLineFile(), ElementFormat::TwoLine},
        {"AMSAT", FaultyAmsatFile(), ElementFormat::Amsat},
        {"OMM CSV", FaultyOmmCsvFile(), ElementFormat::OmmCsv},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        ASSERT_GT(file.bytes.size(), 64u * 1024u);  // enough for pieces
        for (const bool strict : {false, true}) {
            const ParsedElements one = ParseElements(file.bytes, kEverySet, strict);
            ASSERT_EQ(one.format, file.format);
            ASSERT_FALSE(one.skipped.empty());
            // The pool's own choice, then edges every few records.
            for (const auto& [jobs, pieces] :
                 {std::pair{1, 0}, {3, 0}, {8, 0}, {1, 97}, {8, 331}}) {
                SCOPED_TRACE(testing::Message() << jobs << " threads, " << pieces << " pieces");
                WorkPool pool(jobs);
                ExpectSameReading(one,
                                  ParseElementsOn(file.bytes, pool, kEverySet, strict, pieces));
            }
        }
    }
    const ParsedElements one = ParseElements(files[0].bytes, kEverySet, true);
    WorkPool pool(8);
    EXPECT_EQ(ParseElementsOn(files[0].bytes, pool, kEverySet, true).rawElements, one.rawElements);
}

}  // namespace
}  // namespace tav
