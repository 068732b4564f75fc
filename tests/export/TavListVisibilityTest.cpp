// The visible part of each pass through the real tav-list: its span against a scan of every
// second made in the Earth-fixed frame (the Sun turned into it, where the program turns the
// satellite and the observer out of it), the flags, --visible and --twilight.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "events/RealSets.h"
#include "export/CsvReader.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// The csv's columns.
enum Column {
    kName = 0,
    kAos = 2,
    kTca,
    kLos,
    kMax = 6,
    kFlags = 11,
    kStart,
    kEnd,
    kVisibleMax,
    kSun
};
constexpr long long kUnixAtDayNumberZero = 252460800;  // 1978-01-01T00:00:00Z

long long UnixOf(const std::string& iso) {
    std::tm tm{};
    strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return timegm(&tm);
}

bool HasFlag(const Record& row, const std::string& flag) {
    return ("|" + row[kFlags] + "|").find("|" + flag + "|") != std::string::npos;
}

// What a scan of every second of a pass finds.
struct Scan {
    long long start = 0, end = 0;           // the longest visible run, both seconds visible
    long long longest = 0;                  // its length, seconds; 0: none
    std::vector<long long> enters, leaves;  // seconds after which the light changes
};

Scan ScanPass(const ElementSet& set, const Observer& observer, long long aos, long long los,
              double twilightDeg, double minElevationDeg) {
    const Sgp4Elements elements = Sgp4ElementsOf(set);
    Sgp4 model(elements);
    const Vec3 site = ObserverPosition(observer);
    const Vec3 zenith = ZenithOf(observer);
    Scan scan;
    long long runStart = 0;
    bool wasVisible = false, wasLit = false;
    for (long long t = aos; t <= los; ++t) {
        const double dayNumber = static_cast<double>(t - kUnixAtDayNumberZero) / 86400.0;
        const double jd = dayNumber + kDayNumberJulian;
        const EarthFixedState state =
            EarthFixedOf(model.Propagate(MinutesSinceEpoch(elements, dayNumber)), jd);
        const double theta = GreenwichSiderealAngle(jd);
        const InertialVector sun = SunPositionKm(jd);
        const InertialVector sunFixed{std::cos(theta) * sun.x + std::sin(theta) * sun.y,
                                      -std::sin(theta) * sun.x + std::cos(theta) * sun.y, sun.z};
        const InertialVector sat{state.position.x, state.position.y, state.position.z};
        const bool lit = ShadowMarginDeg(sat, sunFixed) > 0.0;
        const double sunElevation =
            SunElevationDeg({site.x, site.y, site.z}, {zenith.x, zenith.y, zenith.z}, sunFixed);
        const double elevation = LookFrom(observer, site, state).elevation;
        const bool visible = lit && sunElevation < twilightDeg && elevation >= minElevationDeg;
        if (t > aos && lit != wasLit) (lit ? scan.leaves : scan.enters).push_back(t - 1);
        if (visible && !wasVisible) runStart = t;
        if (visible && t - runStart + 1 > scan.longest) {
            scan.longest = t - runStart + 1;
            scan.start = runStart;
            scan.end = t;
        }
        wasVisible = visible;
        wasLit = lit;
    }
    return scan;
}

class TavListVisibilityTest : public ::testing::Test {
protected:
    Outcome Run(const std::string& args) { return RunTavList(dir.path(), args); }
    TempDir dir;
};

// Each pass's visible span within two seconds of the scan's (the csv rounds, the scan steps a
// second), and its flags as the scan sees the light change. A part or a crossing within a few
// seconds of another change, or of AOS or LOS, is where the two may fairly differ.
TEST_F(TavListVisibilityTest, VisibleSpansAndFlagsMatchASecondByScan) {
    const struct {
        const char* where;  // --qth
        double latitude, longitude;
        const char* start;
        const char* extra;
        double twilightDeg, minElevationDeg;
    } cases[] = {
        {"8.9/51.9", 51.9, 8.9, "20-01-2018 15:00:00", "", nauticalTwilightDeg, 0.0},
        {"18.9/69.6", 69.6, 18.9, "20-01-2018 00:00:00", "--twilight civil", civilTwilightDeg, 0.0},
        {"8.9/51.9", 51.9, 8.9, "20-01-2018 15:00:00", "--visible --min-elevation 10 --jobs 3",
         nauticalTwilightDeg, 10.0},
        // TRITON-1 culminates at 89.7 degrees a second before its visible part ends at dawn.
        {"8.9/51.9", 51.9, 8.9, "01-02-2018 00:00:00", "", nauticalTwilightDeg, 0.0},
    };
    std::map<std::string, const ElementSet*> sets;
    const SatelliteTable& table = RealTable("real_tle_50.txt");
    for (int slot = 1; slot <= table.satCount; ++slot) {
        sets[table.slots[static_cast<std::size_t>(slot)].satName] =
            &table.slots[static_cast<std::size_t>(slot)];
    }
    for (const auto& c : cases) {
        const Outcome run =
            Run(std::string("--utc --format csv --days 1 --qth ") + c.where + " --start \"" +
                c.start + "\" " + c.extra + " '" + TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<Record> rows = ParseCsv(run.out);
        ASSERT_EQ(rows[0][kSun], "sun_elevation_deg");
        const Observer observer{c.latitude, c.longitude, 0.0};
        int visible = 0, crossings = 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const Record& row = rows[i];
            SCOPED_TRACE(c.where + std::string(" ") + c.extra + ": " + row[kName] + " " +
                         row[kAos]);
            const long long aos = UnixOf(row[kAos]), los = UnixOf(row[kLos]);
            const Scan scan = ScanPass(*sets.at(row[kName]), observer, aos, los, c.twilightDeg,
                                       c.minElevationDeg);
            EXPECT_EQ(HasFlag(row, "visible"), !row[kStart].empty());
            if (scan.longest >= 5) {
                ASSERT_TRUE(HasFlag(row, "visible"));
                EXPECT_NEAR(UnixOf(row[kStart]), scan.start, 2);
                EXPECT_NEAR(UnixOf(row[kEnd]), scan.end, 2);
                EXPECT_GE(std::stod(row[kVisibleMax]), c.minElevationDeg);
                // A part that holds the culmination peaks with the pass (both rounded, so a
                // tenth apart at most).
                const long long tca = UnixOf(row[kTca]);
                if (UnixOf(row[kStart]) < tca && tca < UnixOf(row[kEnd])) {
                    EXPECT_NEAR(std::stod(row[kVisibleMax]), std::stod(row[kMax]), 0.1 + 1e-9);
                }
                ++visible;
            } else if (scan.longest == 0) {
                EXPECT_FALSE(HasFlag(row, "visible"));
            }
            const auto away = [&](const std::vector<long long>& at) {
                return at.size() == 1 && at[0] > aos + 3 && at[0] < los - 3;
            };
            if (away(scan.enters) && scan.leaves.empty()) {
                EXPECT_TRUE(HasFlag(row, "enters-shadow"));
                EXPECT_FALSE(HasFlag(row, "leaves-shadow"));
                ++crossings;
            }
            if (away(scan.leaves) && scan.enters.empty()) {
                EXPECT_TRUE(HasFlag(row, "leaves-shadow"));
                EXPECT_FALSE(HasFlag(row, "enters-shadow"));
                ++crossings;
            }
            if (scan.enters.empty() && scan.leaves.empty()) {
                EXPECT_FALSE(HasFlag(row, "enters-shadow") || HasFlag(row, "leaves-shadow"));
            }
        }
        // The cases are chosen to hold plenty of both.
        EXPECT_GT(visible, 3) << c.where << " " << c.extra;
        EXPECT_GT(crossings, 3) << c.where << " " << c.extra;
    }
}

// --visible keeps exactly the passes the unfiltered run flags visible, each row unchanged; the
// listing model's outputs gain the columns only when visibility is asked for.
TEST_F(TavListVisibilityTest, VisibleKeepsTheVisibleRowsAndTheListingModelKeepsItsBytes) {
    const std::string common = "--qth 8.9/51.9 --utc --start \"20-01-2018 15:00:00\" --days 2 ";
    const std::string file = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    for (const std::string model : {"", "--model tav --twilight nautical "}) {
        const std::vector<Record> all = ParseCsv(Run(common + model + "--format csv" + file).out);
        const Outcome kept = Run(common + model + "--format csv --visible" + file);
        ASSERT_EQ(kept.status, 0) << kept.err;
        std::vector<Record> expected = {all[0]};
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (HasFlag(all[i], "visible")) expected.push_back(all[i]);
        }
        EXPECT_GT(expected.size(), 10u) << model;
        EXPECT_LT(expected.size(), all.size() / 2) << model;
        EXPECT_EQ(ParseCsv(kept.out), expected) << model;
    }
    const std::vector<Record> plain = ParseCsv(Run(common + "--model tav --format csv" + file).out);
    EXPECT_EQ(plain[0].size(), 12u);
    EXPECT_EQ(Run(common + "--model tav --format table" + file).out.find('*'), std::string::npos);
    EXPECT_EQ(Run(common + "--model tav --track 'ISS*'" + file).out.find("Light"),
              std::string::npos);
}

TEST_F(TavListVisibilityTest, TwilightAndVisibleAreCheckedAndGoWithThePreciseFormats) {
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {"--visible", "--visible and --twilight go with the precise formats"},
        {"--twilight civil --format text", "--visible and --twilight go with the precise formats"},
        {"--twilight dusk --format csv",
         "--twilight is civil, nautical, astronomical or -90 to 90"},
        {"--twilight -91 --format csv", "--twilight is civil, nautical, astronomical or -90 to 90"},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(std::string("--qth 8.9/51.9 ") + c.args + " '" + TAV_TEST_DATA_DIR +
                                "/real_tle_50.txt'");
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

// The table marks a visible pass and gives its span within 80 columns; the track gives the light
// and the Sun on every row, its plot draws the visible part heavier.
TEST_F(TavListVisibilityTest, TableAndTrackShowTheLight) {
    const std::string common = "--qth 8.9/51.9 --utc --start \"20-01-2018 15:00:00\" ";
    const std::string file = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    const std::string table = Run(common + "--format table --encoding cp437" + file).out;
    EXPECT_NE(table.find("* visible: sunlit, above 0.0 deg, the Sun below -12.0 deg"),
              std::string::npos);
    int spans = 0;
    std::size_t from = 0;
    for (std::size_t end; (end = table.find("\r\n", from)) != std::string::npos; from = end + 2) {
        const std::string line = table.substr(from, end - from);
        EXPECT_LE(line.size(), 80u) << line;
        spans += line.rfind("           visible ", 0) == 0;
    }
    EXPECT_GT(spans, 3);

    const std::string track = Run(common + "--track '*'" + file).out;
    EXPECT_NE(track.find("  Light     SunEl"), std::string::npos);
    int lit = 0, dark = 0;
    for (const char* word : {" sunlit ", " umbra "}) {
        for (std::size_t at = track.find(word); at != std::string::npos;
             at = track.find(word, at + 1)) {
            ++(word[1] == 's' ? lit : dark);
        }
    }
    EXPECT_GT(lit, 10);
    EXPECT_GT(dark, 10);

    // The sky plots draw the visible part heavier; the listing model's keep their lines.
    const std::string heavy = "stroke-width=\"5.00\"";
    EXPECT_NE(Run(common + "--track '*' --format svg" + file).out.find(heavy), std::string::npos);
    EXPECT_EQ(Run(common + "--track '*' --format svg --model tav" + file).out.find(heavy),
              std::string::npos);
}

}  // namespace
}  // namespace tav
