// Magnitudes through the real tav-list: each visible pass's brightest moment and its magnitude
// at the highest point against a scan of every second made in the Earth-fixed frame with the
// law written out afresh; the same figures in csv, json, ics and the table; --max-magnitude; a
// satellite the file does not list; the file's faults and the default file.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "events/RealSets.h"
#include "export/CsvReader.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "sky/Sun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// Zero-based positions in a csv record; kEnd follows kStart as 13, and the last two are 17 and 18.
// They must follow the order in which the csv writes its columns.
enum Column { kName = 0, kAos = 2, kStart = 12, kEnd, kMagnitude = 16, kBrightest, kBrightestAt };
constexpr long long kUnixAtDayNumberZero = 252460800;  // 1978-01-01T00:00:00Z
// The leading space lets this be appended straight to other arguments, and the quotes keep a path
// with spaces in one piece.
const std::string kElements = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
const std::string kMagnitudes = std::string(" --magnitudes '") + TAV_TEST_DATA_DIR + "/satmag.txt'";
const std::string kWindow = "--qth 8.9/51.9 --utc --start \"20-01-2018 15:00:00\" --days 1 ";

// timegm reads the fields as UTC, where mktime would apply the machine's own time zone. The zeroed
// tm matters because strptime sets only what the format names.
long long UnixOf(const std::string& iso) {
    std::tm tm{};
    strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return timegm(&tm);
}

// The magnitude and elevation at a second, from SGP4 in the Earth-fixed frame (the Sun turned
// into it) and the diffuse sphere's law: m0 + 5 log10(r / 1000) - 2.5 log10((pi - a) cos a +
// sin a).
struct Seen {
    double magnitude, elevation;
};
// Builds its own model on each call, so the result depends on the arguments alone and seconds may
// be asked for in any order.
Seen SeenAt(const ElementSet& set, double m0, long long unix) {
    const Sgp4Elements elements = Sgp4ElementsOf(set);
    Sgp4 model(elements);
    // Latitude comes first here, the reverse of the --qth option's 8.9/51.9.
    const Observer observer{51.9, 8.9, 0.0};
    const Vec3 site = ObserverPosition(observer);
    // Days since day number zero: 2018-01-20T15:00:00Z is 1516460400, which gives 14629.625.
    const double dayNumber = static_cast<double>(unix - kUnixAtDayNumberZero) / 86400.0;
    const double jd = dayNumber + kDayNumberJulian;
    const EarthFixedState state =
        EarthFixedOf(model.Propagate(MinutesSinceEpoch(elements, dayNumber)), jd);
    const double theta = GreenwichSiderealAngle(jd);
    const InertialVector sun = SunPositionKm(jd);
    // A turn by theta about the polar axis, which leaves z alone. With theta at 90 degrees, an
    // inertial (0, 1, 0) becomes (1, 0, 0).
    const Vec3 sunFixed{std::cos(theta) * sun.x + std::sin(theta) * sun.y,
                        -std::sin(theta) * sun.x + std::cos(theta) * sun.y, sun.z};
    const Vec3& sat = state.position;
    // Both vectors start at the satellite, so the angle between them is the phase angle there: 0
    // when the observer sees the fully lit side, pi when the satellite is between observer and
    // Sun.
    const Vec3 toSun{sunFixed.x - sat.x, sunFixed.y - sat.y, sunFixed.z - sat.z};
    const Vec3 toObserver{site.x - sat.x, site.y - sat.y, site.z - sat.z};
    const auto length = [](const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
    const double range = length(toObserver);
    const double phase =
        std::acos((toSun.x * toObserver.x + toSun.y * toObserver.y + toSun.z * toObserver.z) /
                  (length(toSun) * range));
    // Falls from pi at phase 0 through 1 at a right angle to 0 at phase pi. At 1000 km and a right
    // angle both logarithms vanish and the magnitude is m0 itself; doubling the range adds about
    // 1.5, and full phase takes off about 1.24.
    const double lit = (std::numbers::pi - phase) * std::cos(phase) + std::sin(phase);
    return {m0 + 5.0 * std::log10(range / 1000.0) - 2.5 * std::log10(lit),
            LookFrom(observer, site, state).elevation};
}

// gtest makes a new object for each test, so each starts with its own directory, and files written
// by one test can't be found by another.
class TavListMagnitudeTest : public ::testing::Test {
protected:
    Outcome Run(const std::string& args) { return RunTavList(dir.path(), args); }
    TempDir dir;
};

TEST_F(TavListMagnitudeTest, BrightestMomentAndHighestPointMatchASecondByScan) {
    const Outcome run = Run(kWindow + "--format csv" + kMagnitudes + kElements);
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole of stderr is compared: skipped lines are reported, yet the run still succeeds and
    // says nothing else.
    EXPECT_EQ(run.err, "tav-list: " + std::string(TAV_TEST_DATA_DIR) +
                           "/satmag.txt: 3 lines skipped (no catalogue number and magnitude)\n");
    const std::vector<Record> rows = ParseCsv(run.out);
    // Stops the test if the columns have moved, since the rows below would then be read at the
    // wrong positions.
    ASSERT_EQ(rows[0][kMagnitude], "magnitude");
    ASSERT_EQ(rows[0][kBrightestAt], "brightest_utc");
    // Written out by csv name, apart from the file the program reads. A satellite given a
    // magnitude there but missing here fails the check for blank fields below, so the two have to
    // be changed together.
    const std::map<std::string, double> standard = {
        {"OSCAR 7 (AO-7)", 8.0},    {"UOSAT 2 (UO-11)", 7.5},   {"PCSAT (NO-44)", 6.3},
        {"SEEDS II (CO-66)", 6.0},  {"XIWANG-1 (HOPE-1)", 5.5}, {"BEESAT-3", 6.5},
        {"CUBEBUG-2 (LO-74)", 7.0}, {"FUNCUBE-1 (AO-73)", 6.8}, {"ISS (ZARYA)", -1.8}};
    std::map<std::string, const ElementSet*> sets;
    const SatelliteTable& table = RealTable("real_tle_50.txt");
    // Slots are counted from 1 up to and including satCount.
    for (int slot = 1; slot <= table.satCount; ++slot) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        sets[set.satName] = &set;
    }
    int checked = 0, unlisted = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Record& row = rows[i];
        SCOPED_TRACE(row[kName] + " " + row[kAos]);
        const auto m0 = standard.find(row[kName]);
        if (m0 == standard.end() || row[kStart].empty()) {
            // Never a guess: no magnitude without a standard one or a visible part.
            EXPECT_EQ(row[kMagnitude] + row[kBrightest] + row[kBrightestAt], "");
            // Counts only passes with a visible part, which in this branch means the satellite has
            // no standard magnitude.
            unlisted += !row[kStart].empty();
            continue;
        }
        const ElementSet& set = *sets.at(row[kName]);
        // Start values that the first sample is sure to replace; a lower magnitude is brighter, so
        // the least is wanted.
        double least = 1e9, highest = -90.0, atHighest = 0.0;
        // Scans the visible part alone, both ends included. The highest point is therefore the
        // highest while visible: when a pass culminates in the shadow, it lies at the edge of the
        // visible part.
        for (long long t = UnixOf(row[kStart]); t <= UnixOf(row[kEnd]); ++t) {
            const Seen seen = SeenAt(set, m0->second, t);
            least = std::min(least, seen.magnitude);
            if (seen.elevation > highest) {
                highest = seen.elevation;
                atHighest = seen.magnitude;
            }
        }
        const long long brightestAt = UnixOf(row[kBrightestAt]);
        EXPECT_GE(brightestAt, UnixOf(row[kStart]));
        EXPECT_LE(brightestAt, UnixOf(row[kEnd]));
        // One decimal printed and the moment rounded to the second.
        EXPECT_NEAR(std::stod(row[kBrightest]), least, 0.06);
        // The moment is judged by its brightness and not by its time, because the curve is flat
        // near its minimum and neighbouring seconds are almost equally bright. No printed decimal
        // enters here, hence the narrower tolerance.
        EXPECT_NEAR(SeenAt(set, m0->second, brightestAt).magnitude, least, 0.02);
        // Rounding to one decimal takes up to 0.05 of the tolerance, leaving 0.01 for the
        // difference between the scan and the program.
        EXPECT_NEAR(std::stod(row[kMagnitude]), atHighest, 0.06);
        EXPECT_LE(std::stod(row[kBrightest]), std::stod(row[kMagnitude]));
        ++checked;
    }
    // Without these two counts the loop could pass after comparing nothing.
    EXPECT_GT(checked, 8);
    EXPECT_GT(unlisted, 3);  // UWE-3 and the others the file does not give
}

// The ISO time's clock, as the table prints it in UTC.
std::string ClockOf(const std::string& iso) { return iso.substr(11, 8); }

// The csv run is the reference: the expected text for the calendar and the table is put together
// from its fields, so the figures must agree to the printed digit.
TEST_F(TavListMagnitudeTest, JsonIcsAndTableSayWhatTheCsvSays) {
    const std::vector<Record> rows =
        ParseCsv(Run(kWindow + "--format csv" + kMagnitudes + kElements).out);
    const Outcome json = Run(kWindow + "--format json" + kMagnitudes + kElements);
    const Outcome ics = Run(kWindow + "--format ics" + kMagnitudes + kElements);
    const Outcome table = Run(kWindow + "--format table" + kMagnitudes + kElements);
    ASSERT_EQ(json.status + ics.status + table.status, 0) << json.err << ics.err << table.err;

    const nlohmann::json passes = nlohmann::json::parse(json.out).at("passes");
    // The csv has a heading record and the json has none, so pass i - 1 belongs to row i.
    ASSERT_EQ(passes.size(), rows.size() - 1);
    // A multiset for the calendar, so that the order of events doesn't matter but repeats still
    // count. The table's lines are kept in a vector because they must come in the csv's order.
    std::multiset<std::string> icsExpected;
    std::vector<std::string> tableExpected;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Record& row = rows[i];
        const nlohmann::json& pass = passes[i - 1];
        ASSERT_EQ(pass.at("aos_utc"), row[kAos]);
        for (const auto& [key, column] :
             {std::pair{"magnitude", kMagnitude}, std::pair{"brightest_magnitude", kBrightest}}) {
            // A blank csv field corresponds to a json null. The key itself must still be there, as
            // at() throws when it is missing.
            if (row[column].empty()) {
                EXPECT_TRUE(pass.at(key).is_null()) << key << " " << row[kName];
            } else {
                EXPECT_DOUBLE_EQ(pass.at(key).get<double>(), std::stod(row[column])) << key;
            }
        }
        if (row[kBrightest].empty()) {
            EXPECT_TRUE(pass.at("brightest_utc").is_null());
            continue;
        }
        EXPECT_EQ(pass.at("brightest_utc"), row[kBrightestAt]);
        icsExpected.insert("Brightest magnitude " + row[kBrightest] + " at " + row[kBrightestAt] +
                           "\nMagnitude " + row[kMagnitude] + " at the highest point");
        // Eleven spaces put the text under the satellite's name, past the date column. The time is
        // cut to its clock: 2018-01-20T17:05:09Z would appear as 17:05:09.
        tableExpected.push_back(std::string(11, ' ') + "brightest " + row[kBrightest] + " mag at " +
                                ClockOf(row[kBrightestAt]) + ", " + row[kMagnitude] +
                                " at the highest");
    }
    ASSERT_GT(tableExpected.size(), 8u);

    std::multiset<std::string> icsFound;
    int summaries = 0;
    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    // libical can return a calendar even when it couldn't read some properties, and records the
    // errors inside it, so a non-null result alone proves little.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const std::string description = icalcomponent_get_description(c);
        const std::size_t at = description.find("Brightest magnitude ");
        if (at != std::string::npos) {
            // Takes the two magnitude lines and stops before the line that begins with Sun.
            icsFound.insert(description.substr(at, description.find("\nSun", at) - at));
        }
        // Adds one for each summary that mentions a magnitude; the total must equal the number of
        // passes that have one.
        summaries +=
            std::string(icalcomponent_get_summary(c)).find(" visible mag ") != std::string::npos;
    }
    icalcomponent_free(calendar);
    EXPECT_EQ(icsFound, icsExpected);
    EXPECT_EQ(summaries, static_cast<int>(icsExpected.size()));

    std::vector<std::string> tableFound;
    for (std::size_t from = 0, end; (end = table.out.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
        const std::string line = table.out.substr(from, end - from);
        if (line.find("brightest ") != std::string::npos) {
            EXPECT_LE(line.size(), 80u);
            tableFound.push_back(line);
        }
    }
    EXPECT_EQ(tableFound, tableExpected);
}

// The limit is inclusive and is compared with the brightest moment, not the highest point: a pass
// with 5.8 at its brightest and 6.4 at its highest stays under a limit of 6.
TEST_F(TavListMagnitudeTest, MaxMagnitudeKeepsThePassesAtLeastThatBright) {
    const std::vector<Record> all =
        ParseCsv(Run(kWindow + "--format csv" + kMagnitudes + kElements).out);
    const Outcome kept = Run(kWindow + "--format csv --max-magnitude 6" + kMagnitudes + kElements);
    ASSERT_EQ(kept.status, 0) << kept.err;
    // The heading record stays whatever the filter drops.
    std::vector<Record> expected = {all[0]};
    int withMagnitude = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (all[i][kBrightest].empty()) continue;  // no magnitude: dropped
        ++withMagnitude;
        if (std::stod(all[i][kBrightest]) <= 6.0) expected.push_back(all[i]);
    }
    EXPECT_GT(expected.size(), 3u);
    // One is taken off for the heading. At least one pass with a magnitude must be too faint, or
    // the limit would not have been tested.
    EXPECT_LT(static_cast<int>(expected.size()) - 1, withMagnitude);
    EXPECT_EQ(ParseCsv(kept.out), expected);
}

// Track rows: a magnitude while sunlit in a dark sky, blank after BEESAT-3 enters the shadow;
// every row within 80 columns.
TEST_F(TavListMagnitudeTest, TrackRowsGiveTheMagnitudeWhileSunlitInADarkSky) {
    const Outcome run =
        Run("--qth 8.9/51.9 --utc --start \"20-01-2018 17:00:00\" --encoding utf8 "
            "--track BEESAT-3" +
            kMagnitudes + kElements);
    ASSERT_EQ(run.status, 0) << run.err;
    // The line ending in the searched text makes Mag the last column.
    EXPECT_NE(run.out.find("  Light     SunEl   Mag\r\n"), std::string::npos);
    int shown = 0, blank = 0;
    for (std::size_t from = 0, end; (end = run.out.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
        const std::string line = run.out.substr(from, end - from);
        std::size_t characters = 0;
        // Counts the bytes that don't continue a UTF-8 sequence, which gives characters: a
        // three-byte box-drawing character adds one.
        for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(characters, 80u) << line;
        // The time, angle, range and rate columns take up the first 54 characters, and the light
        // comes after them.
        std::istringstream words(line.size() > 54 ? line.substr(54) : "");
        std::string light;
        double sun = 0.0, magnitude = 0.0;
        // Only data rows have a word followed by a number here. The heading gives "Light" and then
        // fails on "SunEl", so it is passed over.
        if (!(words >> light >> sun)) continue;
        const bool has = static_cast<bool>(words >> magnitude);
        // Works in both directions: a magnitude must be present when both conditions hold and
        // absent when either fails.
        EXPECT_EQ(has, light == "sunlit" && sun < -12.0) << line;
        if (has) {
            // With a standard magnitude of 6.5, even a fully lit BEESAT-3 would have to be within
            // about 89 km to reach zero.
            EXPECT_GT(magnitude, 0.0);
        }
        (has ? shown : blank)++;
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(blank, 5);
}

// A magnitudes file that can't be read ends with status 1, a wrong use of the options with 2. The
// third case names a missing file and still gets 2, so the options are checked before the file is
// opened.
TEST_F(TavListMagnitudeTest, FileFaultsAndTheDefaultFile) {
    const struct {
        std::string args;
        int status;
        std::string err;  // its start
    } cases[] = {
        {"--format csv -o out.csv --magnitudes missing.txt", 1,
         "tav-list: missing.txt: not found\n"},
        {"--format csv -o out.csv --magnitudes .", 1, "tav-list: .: is a directory\n"},
        {"--magnitudes missing.txt", 2,
         "tav-list: --magnitudes and --max-magnitude go with the precise formats\n"},
        {"--format csv --max-magnitude 31", 2, "tav-list: --max-magnitude is -30 to 30\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(kWindow + c.args + kElements);
        EXPECT_EQ(run.status, c.status) << c.args;
        // Only the beginning is compared, so further text may follow the message.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args;
        // A file that fails leaves no output behind.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.csv")) << c.args;
    }
    // SATMAG.TXT in any letter case in the data folder (the current one here) is read unasked.
    std::filesystem::copy_file(std::string(TAV_SOURCE_DIR) + "/demo/ZEVIRI.SQF",
                               dir.path() / "ZEVIRI.SQF");
    // The mixed case of the name is deliberate, to show that the search ignores letter case.
    std::filesystem::copy_file(std::string(TAV_TEST_DATA_DIR) + "/satmag.txt",
                               dir.path() / "SatMag.txt");
    const Outcome found = Run("--utc --start \"20-01-2018 15:00:00\" --format csv" + kElements);
    ASSERT_EQ(found.status, 0) << found.err;
    // The note about skipped lines shows that the file was found and read, although no option
    // named it.
    EXPECT_NE(found.err.find("SatMag.txt: 3 lines skipped"), std::string::npos) << found.err;
    // The first run gave no --qth, --days or --magnitudes, yet its records must equal those of a
    // run that states all three.
    EXPECT_EQ(ParseCsv(found.out),
              ParseCsv(Run(kWindow + "--format csv" + kMagnitudes + kElements).out));
    // -o naming the magnitudes file is refused: it is a file the run reads.
    EXPECT_EQ(Run("--utc --format csv -o SatMag.txt" + kElements).status, 2);
}

}  // namespace
}  // namespace tav
