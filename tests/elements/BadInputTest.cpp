/*
 * Loads random, damaged and extreme element files and checks that no Failure escapes the readers
 * and that the table they leave can be computed with. The generated tests draw their files from a
 * Generator with a fixed seed and pass them to LoadGenerated, which ends in ExpectSoundTable. The
 * OMM tests with fixed rows go further and state how many sets must survive, in CSV and JSON
 * alike. A set may be kept with useless values as long as it is marked as not predictable.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "ElementTestKit.h"
#include "OmmTestKit.h"
#include "platform/Failure.h"

namespace tav {
namespace {

// Raw engine output only: the distributions of the library differ between
// implementations, the engine's sequence does not.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : engine(seed) {}
    // Gives 0 to n - 1. For n = 0 it gives 0 without a draw, since the remainder would divide by
    // zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : engine() % n; }
    char Byte() { return static_cast<char>(engine() & 0xff); }
    std::string Bytes(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text.push_back(Byte());
        return text;
    }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        // The result refers into the array passed in. For a braced list that array is a temporary
        // which lasts only to the end of the calling expression, so the value has to be used or
        // copied there.
        return items[Below(N)];
    }

private:
    std::mt19937 engine;
};

// Texts to put where a number belongs: exponents far beyond what a double holds in either
// direction, an exponent letter with no digits, signs, dots and tabs. The NUL pair is built with
// its length because a literal would end at the first NUL.
const std::string kHugeFields[] = {
    "9E99999", "1e308", "-1D400", "99999999", "1E-999", "........", "--------",          "1e",
    "",        "\t\t",  "1e30",   "1E+4",     "-0",     "0",        std::string(2, '\0')};

std::string Mutated(Generator& g, std::string text) {
    // Makes 1 to 20 edits, each on the result of the one before. An erase can remove the last of
    // the text, and the loop then stops because there is no position left to edit.
    const std::size_t edits = 1 + g.Below(20);
    for (std::size_t i = 0; i < edits && !text.empty(); ++i) {
        const std::size_t at = g.Below(text.size());
        switch (g.Below(4)) {
            case 0:
                text[at] = g.Byte();
                break;
            case 1:
                text.insert(at, 1, g.Pick({'\0', '\r', '\n', ',', ' ', '"', '1', '2'}));
                break;
            case 2:
                text.erase(at, 1 + g.Below(40));
                break;
            default:
                text.insert(at, g.Pick(kHugeFields));
                break;
        }
    }
    return text;
}

// Real two-line sets whose numeric columns are overwritten with extremes.
std::string HugeTwoLine(Generator& g) {
    std::string text;
    for (int set = 0; set < 5; ++set) {
        // The two lines are drawn independently, so a set usually pairs lines of different
        // satellites.
        std::string line1 = Line1(static_cast<int>(g.Below(50)));
        std::string line2 = Line2(static_cast<int>(g.Below(50)));
        for (int k = 0; k < 3; ++k) {
            std::string field = g.Pick(kHugeFields);
            std::string& line = g.Below(2) ? line1 : line2;
            // The first 8 bytes, with the line number and the catalog number, stay intact so that
            // the line can still pass for part of a set. The field overwrites as many bytes as it
            // has; near the end fewer are left and the line grows. "9E99999" placed on the last
            // byte replaces 1 byte with 7.
            const std::size_t at = 8 + g.Below(line.size() - 8);
            line.replace(at, std::min(field.size(), line.size() - at), field);
        }
        text += "SAT\r\n" + line1 + "\r\n" + line2 + "\r\n";
    }
    return text;
}

std::string HugeAmsat(Generator& g) {
    static const char* const labels[] = {
        "Epoch time:",   "Inclination:", "RA of node:", "Eccentricity:", "Arg of perigee:",
        "Mean anomaly:", "Mean motion:", "Decay rate:", "Epoch rev:",    "Satellite:"};
    std::string text;
    for (int line = 0; line < 60; ++line) {
        // The labels come in random order, so keys are missing, repeated or out of place, and
        // about one line in ten starts a new record.
        text += g.Pick(labels);
        text += " ";
        // Two values in three are ordinary decimals from 0.0 to 399.99998; the third is an extreme
        // one.
        text += g.Below(3) ? std::to_string(g.Below(400)) + "." + std::to_string(g.Below(99999))
                           : g.Pick(kHugeFields);
        text += "\n";
    }
    return text;
}

std::string OnlyOnesAndTwos(Generator& g) {
    std::string text;
    for (std::size_t i = 0, lines = g.Below(400); i < lines; ++i) {
        // The texts begin as the lines of a two-line set do, or are empty, but all are far too
        // short to hold its columns.
        text += g.Pick({"1 ", "2 ", "1 x", "2 0000000000", "", "1", "2 1"});
        text += g.Pick({"\n", "\r", "\r\n"});
    }
    return text;
}

// Sound sets only: no slot the model would compute with non-finite values.
void ExpectSoundTable(const SatelliteTable& table) {
    // The count is checked before it serves as the limit for indexing the slots. A failed ASSERT
    // leaves only this function, so a caller with a loop has to ask HasFatalFailure itself.
    ASSERT_GE(table.satCount, 0);
    ASSERT_LE(table.satCount, kMaxSatellites);
    for (int i = 1; i <= table.satCount; ++i) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(i)];
        // A set marked as not predictable may hold any values, infinite ones included.
        if (!set.predictable) continue;
        for (double value : {set.perigeeTime, set.semiMajorAxis, set.raanRate, set.perigeeRate,
                             set.meanMotionRad, set.decayRad, set.minorAxisRatio}) {
            ASSERT_TRUE(std::isfinite(value)) << set.satName;
        }
    }
}

class BadInput : public ReaderTest {
protected:
    // Loads a generated file: no failure may escape the readers, and whatever
    // they keep is sound. False when a failure escaped.
    bool LoadGenerated(const std::string& bytes) {
        bool clean = true;
        try {
            // The result is ignored, because a random file may be refused; only an escaping
            // failure counts against the readers.
            Load(bytes);
        } catch (const Failure& failure) {
            clean = false;
            ADD_FAILURE() << "failure " << failure.code;
        }
        // The platform's notes on pauses are emptied so that they do not pile up over thousands of
        // rounds.
        platform.pauses.clear();
        platform.pausedRow24.clear();
        platform.pausedTimer.clear();
        ExpectSoundTable(program.table);
        return clean;
    }
};

TEST_F(BadInput, GeneratedFilesNeverBreakTheReaders) {
    const std::string tle = TestDataFile("real_tle_50.txt");
    const std::string amsat = ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/AMSAT.TXT");
    // All rounds draw from this one sequence. Adding or removing a draw changes the files of the
    // rounds after it, and a single round can be repeated only by running those before it.
    Generator g(20180120);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        switch (round % 8) {
            case 0:
                bytes = g.Bytes(g.Below(3000));
                break;
            case 1:
                bytes = tle.substr(0, g.Below(tle.size()));
                break;
            case 2:
                bytes = Mutated(g, tle);
                break;
            case 3:
                bytes = Mutated(g, amsat);
                break;
            case 4:
                bytes = HugeTwoLine(g);
                break;
            case 5:
                bytes = HugeAmsat(g);
                break;
            case 6:
                bytes = OnlyOnesAndTwos(g);
                break;
            default: {
                // NUL bytes and line ends sprinkled through a real file.
                bytes = g.Below(2) ? tle : amsat;
                for (std::size_t i = 0, n = g.Below(200); i < n; ++i) {
                    // Overwrites bytes and keeps the length. NUL is listed twice, so about half of
                    // the writes are NULs.
                    bytes[g.Below(bytes.size())] = g.Pick({'\0', '\0', '\r', '\n'});
                }
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        if (!LoadGenerated(bytes)) ++failures;
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(failures, 0);
}

// The ways an OMM row goes bad; each such row is skipped.
const std::map<std::string, std::string> kBadRows[] = {
    {{"MEAN_MOTION", "fifteen"}},
    {{"ECCENTRICITY", "0,0003"}},
    {{"INCLINATION", "51.6 deg"}},
    {{"REV_AT_EPOCH", "1D400"}},
    {{"MEAN_MOTION_DOT", "--1"}},
    {{"EPOCH", "2018-01-32T00:00:00"}},
    {{"EPOCH", "yesterday"}},
    {{"EPOCH", "2018-01-20T25:00:00"}},
    {{"EPOCH", ""}},
    {{"MEAN_ANOMALY", ""}},
    {{"OBJECT_NAME", ""}},
};

// Huge values are numbers: the row is read, and the model refuses what it cannot use.
const std::map<std::string, std::string> kHugeRows[] = {
    {{"MEAN_MOTION", "9E99999"}},
    {{"INCLINATION", "-1e400"}},
    {{"ECCENTRICITY", std::string(400, '9')}},
    {{"MEAN_MOTION_DOT", "1e308"}},
    {{"REV_AT_EPOCH", "99999999999999999999"}},
    {{"EPOCH", "2018-01-20T21:33:14." + std::string(5000, '9')}},
    {{"NORAD_CAT_ID", std::string(2000, '7')}},
};

TEST_F(BadInput, OmmFilesReadTheirGoodRowsAndNothingElse) {
    std::vector<std::string> noMeanAnomaly = FixtureColumns();
    std::erase(noMeanAnomaly, "MEAN_ANOMALY");
    const struct {
        const char* what;
        std::string csv;
        int sets;
    } cases[] = {
        {"a header only", CsvOf(FixtureColumns(), {}), 0},
        {"a needed column missing", CsvOf(noMeanAnomaly, {FixtureRow(0), FixtureRow(1)}), 0},
        {"only the three keywords",
         "OBJECT_NAME,EPOCH,MEAN_MOTION\r\nISS,2018-01-20T00:00:00,15\r\n", 0},
        {"a header and a line of commas", CsvOf(FixtureColumns(), {}) + std::string(100000, ','),
         0},
        {"a quote left open",
         CsvOf(FixtureColumns(), {FixtureRow(0)}) + "\"ISS,\r\n" +
             CsvOf(FixtureColumns(), {FixtureRow(1)}),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file that yields no set at all still counts as loaded; only the number of sets tells
        // the cases apart.
        ASSERT_TRUE(Load(c.csv));
        EXPECT_EQ(program.table.satCount, c.sets);
        ExpectSoundTable(program.table);
    }

    std::vector<OmmRow> rows;
    // Bad, huge and good rows come from different fixture rows, so a bad row that slips through
    // shows by its name, or by the count if its name is blank. One of the bad values is 1D400: the
    // D exponent that the AMSAT reader accepts is not a number here.
    for (const auto& bad : kBadRows) rows.push_back(FixtureRow(8, bad));
    for (const auto& huge : kHugeRows) rows.push_back(FixtureRow(9, huge));
    rows.push_back(FixtureRow(10));
    for (const std::string& text : {CsvOf(FixtureColumns(), rows), JsonOf(rows, true)}) {
        ASSERT_TRUE(Load(text));
        // Of the 19 rows the 11 bad ones drop out, which leaves the 7 huge ones and the good one:
        // 8 sets. The huge rows share one name, so a repeated name does not cost an OMM row its
        // slot.
        ASSERT_EQ(program.table.satCount, static_cast<int>(std::size(kHugeRows)) + 1);
        for (int i = 1; i <= program.table.satCount; ++i) EXPECT_NE(Slot(i).satName, "ISS (ZARYA)");
        EXPECT_EQ(Slot(program.table.satCount).satName, "SAUDISAT 1C (SO-50)");
        EXPECT_TRUE(Slot(program.table.satCount).predictable);
        ExpectSoundTable(program.table);
    }
}

TEST_F(BadInput, TenThousandOmmRowsAreReadThroughToTheGoodOnes) {
    // 9,800 bad rows, then 100 good ones between 100 more bad ones.
    std::vector<OmmRow> rows;
    for (int i = 0; i < 10000; ++i) {
        const bool good = i >= 9800 && i % 2 == 0;
        // The row number in the name lets the first and last slots prove the order: the even
        // numbers from 9800 to 9998 are exactly 100 rows. The bad rows must not use up slots, or
        // the table would be full before the first good row.
        rows.push_back(good ? FixtureRow(i % 50, {{"OBJECT_NAME", "GOOD " + std::to_string(i)}})
                            : FixtureRow(i % 50, kBadRows[i % std::size(kBadRows)]));
    }
    for (const std::string& text : {CsvOf(FixtureColumns(), rows, "\n"), JsonOf(rows, true)}) {
        ASSERT_TRUE(Load(text));
        ASSERT_EQ(program.table.satCount, 100);
        EXPECT_EQ(Slot(1).satName, "GOOD 9800");
        EXPECT_EQ(Slot(100).satName, "GOOD 9998");
        ExpectSoundTable(program.table);
    }
}

TEST_F(BadInput, GeneratedOmmFilesNeverBreakTheReader) {
    const std::string csv = TestDataFile("real_50.csv");
    const std::string json = TestDataFile("real_50.json");
    Generator g(20261220);
    int failures = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        switch (round % 4) {
            case 0:
                bytes = Mutated(g, csv);
                break;
            case 1:
                bytes = Mutated(g, json);
                break;
            case 2:
                // The length is drawn from the size of the JSON text for both files; substr stops
                // at the end of the text if the CSV is shorter.
                bytes = (g.Below(2) ? csv : json).substr(0, g.Below(json.size()));
                break;
            default:
                // Deep nesting and runs of brackets and quotes.
                bytes = std::string(g.Below(100000), g.Pick({'[', '{', '"', ','}));
        }
        SCOPED_TRACE("round " + std::to_string(round));
        if (!LoadGenerated(bytes)) ++failures;
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(failures, 0);
}

// Found by fuzzing: a line 1 whose epoch columns run into the next field reads
// as an epoch near the double limit. The set loads, but takes no part, where
// its prediction used to give NaN look angles.
TEST_F(BadInput, AnEpochBeyondAnyDateLoadsAsUnpredictable) {
    ASSERT_TRUE(
        Load("S179\n"
             "1 38340U 39 14.328812025D   18020.98756992  .00000210  00000-0  39045-4 0  9992\n"
             "2 38340  98.3746  37.5892 0010808 324.3603  35.6882 14.75486827305405\n"));
    ASSERT_EQ(program.table.satCount, 1);
    EXPECT_GT(Slot(1).epoch, 1e300);
    EXPECT_FALSE(Slot(1).predictable);
}

}  // namespace
}  // namespace tav
