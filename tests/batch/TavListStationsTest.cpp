// tav-list --station: a station of the stations file (written into a temporary
// XDG_CONFIG_HOME) gives the location, altitude and horizon of the precise formats.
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
               "wall  lat=51.9 lon=8.9 mask=0:20,180:20\n";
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
    for (std::size_t i = 1; i < flatRows.size(); ++i) {
        above += std::stod(flatRows[i][6]) > 20.05 ? 1 : 0;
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

}  // namespace
}  // namespace tav
