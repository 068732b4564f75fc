// tav-list's --model and --altitude: SGP4 by default for the precise formats and tracks, named
// in what they write; the listing's own model on request; sets SGP4 cannot use reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

const std::string kIssName = "ISS (ZARYA)";
const std::string kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

class TavListModelTest : public ::testing::Test {
protected:
    Outcome Run(const std::string& args, const std::string& file) {
        return RunTavList(dir.path(), "--qth 8.9/51.9 --utc --start \"21-01-2018 00:00:00\" " +
                                          args + " '" + file + "'");
    }
    Outcome RunReal(const std::string& args) {
        return Run(args, std::string(TAV_TEST_DATA_DIR) + "/real_tle_50.txt");
    }
    std::string Write(const std::vector<std::string>& lines) {
        const std::string path = (dir.path() / "SETS.TXT").string();
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << "\n";
        return path;
    }
    TempDir dir;
};

TEST_F(TavListModelTest, Sgp4IsTheDefaultAndIsNamed) {
    const Outcome byDefault = RunReal("--format csv");
    const Outcome sgp4 = RunReal("--format csv --model sgp4");
    const Outcome tav = RunReal("--format csv --model tav");
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(byDefault.out, sgp4.out);
    EXPECT_NE(byDefault.out, tav.out);
    // Nearly the same passes: the models differ by kilometres, which decides only grazing ones.
    const double rows = static_cast<double>(ParseCsv(byDefault.out).size());
    EXPECT_NEAR(rows, static_cast<double>(ParseCsv(tav.out).size()), 0.02 * rows);

    const auto json = nlohmann::json::parse(RunReal("--format json").out);
    EXPECT_EQ(json["elements"]["model"], "SGP4");
    EXPECT_EQ(json["elements"]["sets_without_bstar"], 0);
    EXPECT_EQ(json["observer"]["altitude_m"], 0.0);
    const auto tavJson = nlohmann::json::parse(RunReal("--format json --model tav").out);
    EXPECT_FALSE(tavJson["elements"].contains("model"));

    EXPECT_NE(RunReal("--format table").out.find("\nModel: SGP4\r\n"), std::string::npos);
    EXPECT_NE(RunReal("--format ics").out.find("Model SGP4"), std::string::npos);
    EXPECT_NE(RunReal("--track 'ISS*'").out.find("   SGP4\r\n"), std::string::npos);
    EXPECT_EQ(RunReal("--track 'ISS*' --model tav").out.find("SGP4"), std::string::npos);
}

TEST_F(TavListModelTest, AmsatSetsAreTakenWithBstarZeroAndSaySo) {
    const std::string amsat = std::string(TAV_TEST_DATA_DIR) + "/../../demo/AMSAT.TXT";
    const Outcome json = Run("--format json", amsat);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["elements"]["sets_without_bstar"], 8);
    EXPECT_NE(Run("--format table", amsat).out.find("Model: SGP4 (B* 0 for 8 sets without one)"),
              std::string::npos);
}

// A set whose mean motion is no orbit is refused at its epoch and reported once; one whose drag
// brings it down inside the window has its passes end there, with a note; the others are listed.
TEST_F(TavListModelTest, RefusedAndDecayingSetsAreReportedOnceAndLeftOut) {
    std::string absurd2 = kIss2;
    absurd2.replace(52, 11, "99999.99999");
    std::string decaying1 = kIss1, decaying2 = kIss2;
    decaying1.replace(53, 8, " 20000-1");  // B* 0.02
    decaying2.replace(52, 11, "16.10000000");
    const std::string file =
        Write({"ABSURD", kIss1, absurd2, "FALLING", decaying1, decaying2, kIssName, kIss1, kIss2});
    const Outcome run = Run("--format csv", file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(": 2 sets fail the two-line checksum (ABSURD, FALLING)\n"),
              std::string::npos);
    // The edited lines no longer match their checksums, which is said first.
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1),
              "tav-list: ABSURD: SGP4 cannot use this set (decayed); left out\n"
              "tav-list: FALLING: SGP4 gives out at 21-01-2018 12:01:42 (decayed); its passes end "
              "there\n");
    const std::vector<Record> rows = ParseCsv(run.out);
    int iss = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NE(rows[i][0], "ABSURD");
        if (rows[i][0] == "FALLING") {
            EXPECT_LT(rows[i][4], "2018-01-21T12:1");
        }
        iss += rows[i][0] == kIssName;
    }
    EXPECT_GT(iss, 3);
}

// The listing model's precise search leaves out, with a note each, a set whose orbit is no real
// one somewhere in the window, instead of crawling through it.
TEST_F(TavListModelTest, TheListingModelLeavesOutOrbitsNoSatelliteHas) {
    std::string fast = kIss2, shifted = kIss2, falling = kIss1;
    fast.replace(52, 11, "1000000.000");
    shifted.replace(52, 11, "84467440737");
    falling.replace(33, 10, "-9.9999999");  // the mean motion reaches zero within the day
    const std::string file = Write({"FAST", kIss1, fast, "SHIFTED", kIss1, shifted, "FALLING",
                                    falling, kIss2, kIssName, kIss1, kIss2});
    const Outcome run = Run("--format csv --model tav", file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(": 3 sets fail the two-line checksum (FAST, SHIFTED, FALLING)\n"),
              std::string::npos);
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1),
              "tav-list: FAST: the listing model cannot use this set (orbit inside the Earth in "
              "the window); left out\n"
              "tav-list: SHIFTED: the listing model cannot use this set (orbit inside the Earth "
              "in the window); left out\n"
              "tav-list: FALLING: the listing model cannot use this set (mean motion not positive "
              "in the window); left out\n");
    const std::vector<Record> rows = ParseCsv(run.out);
    ASSERT_GT(rows.size(), 4u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], kIssName);
}

// Elevation is measured from the plane normal to the ellipsoid through the observer: raised by
// 3 km, that plane hides a little of each pass, which rises no earlier and sets no later.
TEST_F(TavListModelTest, AltitudeRaisesTheHorizonPlane) {
    const std::string file = Write({kIssName, kIss1, kIss2});
    const std::vector<Record> low = ParseCsv(Run("--format csv", file).out);
    const Outcome highRun = Run("--format csv --altitude 3000", file);
    ASSERT_EQ(highRun.status, 0) << highRun.err;
    const std::vector<Record> high = ParseCsv(highRun.out);
    ASSERT_EQ(low.size(), high.size());
    ASSERT_GT(low.size(), 3u);
    for (std::size_t i = 1; i < low.size(); ++i) {
        EXPECT_GE(high[i][2], low[i][2]);
        EXPECT_LE(high[i][4], low[i][4]);
    }
    EXPECT_EQ(nlohmann::json::parse(
                  Run("--format json --altitude 3000", file).out)["observer"]["altitude_m"],
              3000.0);
}

}  // namespace
}  // namespace tav
