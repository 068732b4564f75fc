// tav-list --station: a station of the stations file (written into a temporary
// XDG_CONFIG_HOME) gives the location, altitude and horizon of the precise formats; --shared
// the windows two stations share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

class TavListStationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "config" / "tav");
        std::ofstream(dir.path() / "config" / "tav" / "stations")
            << "# the test's stations\n"
               "home  lat=51.9 lon=8.9\n"
               "club  locator=JO41kv alt=250\n"
               "wall  lat=51.9 lon=8.9 mask=0:20,180:20\n"
               "vienna lat=48.2 lon=16.4 alt=200\n";
        ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    Outcome Run(const std::string& args) {
        return RunTavList(dir.path(), "--utc --start \"21-01-2018 00:00:00\" " + args + " '" +
                                          TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
    }
    TempDir dir;
};

TEST_F(TavListStationsTest, TheStationGivesTheLocationAndItsLocator) {
    const Outcome station = Run("--station club --format csv");
    const Outcome typed = Run("--locator JO41kv --altitude 250 --format csv");
    ASSERT_EQ(station.status, 0) << station.err;
    EXPECT_EQ(station.out, typed.out);
    const auto json = nlohmann::json::parse(Run("--station club --format json").out);
    EXPECT_EQ(json["observer"]["station"], "club");
    EXPECT_EQ(json["observer"]["locator"], "JO41kv");
    EXPECT_EQ(json["observer"]["altitude_m"], 250.0);
    EXPECT_NE(Run("--station club --format table").out.find("  JO41kv  Window: "),
              std::string::npos);
    EXPECT_NE(Run("--station club --format ics").out.find("(JO41kv)"), std::string::npos);
    EXPECT_NE(Run("--station club --format svg").out.find("Passes over JO41kv"), std::string::npos);
    EXPECT_NE(Run("--station club --track 'ISS*'").out.find("  JO41kv   SGP4\r\n"),
              std::string::npos);
    // The text listing takes the station's place as --locator would give it.
    EXPECT_EQ(Run("--station club").out, Run("--locator JO41kv").out);
}

// A pass up at an edge of the window is followed beyond it, but only the windows above the mask
// that hold some of the listing's window are its passes, each flagged where it reaches beyond.
TEST_F(TavListStationsTest, OnlyWindowsWithinTheListingAreListedAndFlaggedAtItsEdges) {
    std::ofstream(dir.path() / "roof") << "roof lat=51.9 lon=8.9 mask=0:5,90:12,180:3,270:8\n";
    const std::string start = "2018-01-20T00:00:00Z", end = "2018-01-21T00:00:00Z";
    const Outcome run =
        RunTavList(dir.path(), "--stations roof --station roof --start " + start +
                                   " --format csv '" + TAV_TEST_DATA_DIR + "/real_tle.txt'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Record> rows = ParseCsv(run.out);
    ASSERT_GT(rows.size(), 100u);
    int before = 0, after = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string& aos = rows[i][2];
        const std::string& los = rows[i][4];
        const std::string& flags = rows[i][11];
        const std::string row = rows[i][0] + " " + aos + " " + los + " " + flags;
        EXPECT_TRUE(los >= start && aos <= end) << row;
        EXPECT_EQ(aos < start, flags.find("starts-before") != std::string::npos) << row;
        EXPECT_EQ(los > end, flags.find("ends-after") != std::string::npos) << row;
        before += aos < start ? 1 : 0;
        after += los > end ? 1 : 0;
    }
    // Both edges are crossed by some window, so the flags were put to the test.
    EXPECT_GT(before, 2);
    EXPECT_GT(after, 2);
}

TEST_F(TavListStationsTest, WrongStationsAreRefused) {
    const std::filesystem::path bad = dir.path() / "bad";
    std::ofstream(bad) << "ok lat=1 lon=2\n\nfar lat=1 lon=2 height=3\n";
    const struct {
        std::string args;
        int status;
        std::string error;
    } cases[] = {
        {"--station home --qth 8.9/51.9", 2, "--station gives the location"},
        {"--station home --locator JO41", 2, "--station gives the location"},
        {"--station home --altitude 10 --format csv", 2, "--station gives the altitude"},
        {"--stations " + bad.string(), 2, "--stations goes with --station"},
        {"--station nowhere", 1, "/config/tav/stations: no station named 'nowhere'\n"},
        {"--station ok --stations " + bad.string(), 1, bad.string() + ":3: unknown key 'height'"},
        {"--station ok --stations " + (dir.path() / "none").string(), 1, "none: "},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

// A horizon 20 degrees high all round: one window a pass above 20, which starts and ends at
// 20 degrees, and no other.
TEST_F(TavListStationsTest, TheMaskCutsEachPassInEveryFormat) {
    const Outcome flat = Run("--station home --format csv");
    const Outcome wall = Run("--station wall --format csv");
    ASSERT_EQ(wall.status, 0) << wall.err;
    const std::vector<Record> flatRows = ParseCsv(flat.out), wallRows = ParseCsv(wall.out);
    std::size_t above = 0;
    // A pass's window above the wall holds its TCA; the one listed holds it in the day listed.
    for (std::size_t i = 1; i < flatRows.size(); ++i) {
        above += std::stod(flatRows[i][6]) > 20.05 && flatRows[i][3] >= "2018-01-21T00:00:00Z" &&
                         flatRows[i][3] < "2018-01-22T00:00:00Z"
                     ? 1
                     : 0;
    }
    ASSERT_GT(above, 3u);
    EXPECT_EQ(wallRows.size() - 1, above);
    for (std::size_t i = 1; i < wallRows.size(); ++i) {
        EXPECT_GT(std::stod(wallRows[i][6]), 20.0) << i;
    }
    const std::string track = Run("--station wall --track 'ISS*' --step 600").out;
    const std::size_t aos = track.find("AOS ");
    ASSERT_NE(aos, std::string::npos) << track;
    // The track's AOS row stands on the mask.
    EXPECT_NE(track.find(" 20.0 ", track.find("\r\n", track.find("Time", aos))), std::string::npos)
        << track;
    // The sky plots draw the mask: a line all round at 20 degrees, radius 140.
    const std::string svg = Run("--station wall --track 'ISS*' --format svg").out;
    EXPECT_NE(svg.find("<polyline points=\"200.0,60.0 "), std::string::npos) << svg.substr(0, 3000);
    EXPECT_EQ(Run("--station home --track 'ISS*' --format svg").out.find("200.0,60.0 "),
              std::string::npos);
}

TEST_F(TavListStationsTest, SharedWithAHigherHorizonIsThatHorizonsWindows) {
    const Outcome shared = Run("--station home --station wall --shared --format csv");
    ASSERT_EQ(shared.status, 0) << shared.err;
    const std::vector<Record> rows = ParseCsv(shared.out);
    ASSERT_FALSE(rows.empty());
    const Record header = rows[0];
    ASSERT_EQ(header.size(), 5u + 2 * 8);
    EXPECT_EQ(shared.out.substr(0, shared.out.find(",home_")),
              "satellite,catalog,start_utc,end_utc,duration_s");
    EXPECT_EQ(header[5], "home_start_azimuth_deg");
    EXPECT_EQ(header[11], "home_max_elevation_deg");
    EXPECT_EQ(header[20], "wall_max_utc");
    const std::vector<Record> wall = ParseCsv(Run("--station wall --format csv").out);
    ASSERT_GT(wall.size(), 4u);
    ASSERT_EQ(rows.size(), wall.size());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][0], wall[i][0]);
        EXPECT_EQ(rows[i][2], wall[i][2]);  // start: the wall's AOS
        EXPECT_EQ(rows[i][3], wall[i][4]);  // end: its LOS
        EXPECT_EQ(rows[i][4], wall[i][5]);
        // Both stand at one place: the same looks, the wall's horizon at both ends.
        for (std::size_t k = 5; k < 13; ++k) EXPECT_EQ(rows[i][k], rows[i][k + 8]);
        EXPECT_NEAR(std::stod(rows[i][6]), 20.0, 0.11);
        EXPECT_NEAR(std::stod(rows[i][10]), 20.0, 0.11);
        EXPECT_EQ(rows[i][11], wall[i][6]);  // the highest elevation: the wall's pass's
    }
}

TEST_F(TavListStationsTest, EveryFormatCarriesTheWindowsAndJobsChangeNoByte) {
    const std::string args = "--station home --station vienna --shared ";
    const Outcome csv = Run(args + "--format csv --jobs 1");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(Run(args + "--format csv --jobs 8").out, csv.out);

    const auto json = nlohmann::json::parse(Run(args + "--format json").out);
    ASSERT_EQ(json["windows"].size(), rows.size() - 1);
    EXPECT_EQ(json["stations"][1]["name"], "vienna");
    EXPECT_EQ(json["stations"][1]["altitude_m"], 200.0);
    const auto& first = json["windows"][0];
    EXPECT_EQ(first["start_utc"], rows[1][2]);
    EXPECT_EQ(first["duration_s"], std::stoll(rows[1][4]));
    EXPECT_EQ(first["stations"][1]["station"], "vienna");
    EXPECT_EQ(first["stations"][1]["max_elevation_deg"], std::stod(rows[1][19]));
    EXPECT_EQ(first["stations"][0]["middle"]["elevation_deg"], std::stod(rows[1][8]));

    const std::string ics = Run(args + "--format ics").out;
    EXPECT_NE(ics.find("SUMMARY:" + rows[1][0] + " shared by home + vienna\r\n"), std::string::npos)
        << ics.substr(0, 1500);
    std::string start = rows[1][2];
    std::erase(start, '-');
    std::erase(start, ':');
    EXPECT_NE(ics.find("DTSTART:" + start + "\r\n"), std::string::npos);

    const std::string table = Run(args + "--format table").out;
    EXPECT_NE(table.find("Windows shared by home ("), std::string::npos) << table;
    EXPECT_NE(table.find("\n  vienna          "), std::string::npos) << table;
}

}  // namespace
}  // namespace tav
