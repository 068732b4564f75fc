// tav-list with a transmitter file, through the real program on the real sets:
// csv and json read back, each track row's received frequency against its own
// range rate, --mode's choice of satellites, and the files that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/TransmitterPlan.h"
#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

const std::string kFixture = std::string(TAV_TEST_DATA_DIR) + "/transmitters.json";
// In km/s like the printed range rate, so that their quotient has no unit.
constexpr double kLightKmS = 299792.458;

// Each test gets its own temporary folder, and the program runs in it, so a test can name the
// files it writes there without a path.
class TavListTransmitters : public ::testing::Test {
protected:
    // The 50 real sets over one day from 20-01-2018 23:00 UTC at 8.9 E / 51.9 N.
    // time: --utc, or a zone.
    Outcome RunDay(const std::string& args, const std::string& time = "--utc") {
        // The arguments of a test go between the start time and the element file, which stays last
        // on the command line.
        return RunTavList(dir.path(), "--qth 8.9/51.9 " + time +
                                          " --start \"20-01-2018 23:00:00\" " + args + " '" +
                                          TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
    }
    Outcome RunWithFixture(const std::string& args, const std::string& time = "--utc") {
        return RunDay("--transmitters '" + kFixture + "' " + args, time);
    }
    // Expected on standard error of runs that still end with status 0: unusable records in the
    // transmitter file are reported but do not stop the listing.
    static constexpr const char* kSkipped = "6 records skipped, not usable";

    TempDir dir;
};

// Finds a column by its heading, so most checks don't depend on fixed positions.
std::size_t Column(const Record& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    // ADD_FAILURE marks the test as failed without returning, which a function with a result needs
    // since the ASSERT macros return void. The test then goes on with column 0.
    ADD_FAILURE() << "no column " << name;
    return 0;
}

TEST_F(TavListTransmitters, CsvGivesEachPassTheFirstLiveDownlinkBeforeTheLocalColumns) {
    const Outcome csv = RunWithFixture("--format csv", "--tz Europe/Berlin");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find(kSkipped), std::string::npos) << csv.err;
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 100u);
    const Record& header = rows[0];
    const std::size_t downlink = Column(header, "downlink_mhz");
    // After the visible and the magnitude columns.
    EXPECT_EQ(Column(header, "brightest_utc") + 1, downlink);
    EXPECT_EQ(Column(header, "mode"), downlink + 1);
    EXPECT_EQ(Column(header, "aos_local"), downlink + 2);
    // ISS: the APRS digipeater comes first in the file; AO-7: mode B before mode A.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"25544", {"145.825", "AFSK"}}, {"27607", {"436.795", "FM"}}, {"7530", {"145.925", "USB"}},
        {"24278", {"435.8", "USB"}},    {"14781", {"", ""}},  // UO-11: no transmitter in the file
    };
    // Collects which of the expected satellites really had a pass. The loop alone would also
    // succeed if one of them never appeared.
    std::set<std::string> seen;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Fatal, because the cells below are read by the header's indexes.
        ASSERT_EQ(rows[i].size(), header.size());
        const std::string& catalog = rows[i][Column(header, "catalog")];
        const auto want = expected.find(catalog);
        const std::pair<std::string, std::string> got = {rows[i][downlink], rows[i][downlink + 1]};
        // A satellite outside the table must have both cells empty. UO-11 is in the table with
        // empty cells all the same, so that its passes must turn up too.
        if (want == expected.end()) {
            EXPECT_EQ(got, std::make_pair(std::string(), std::string())) << catalog;
            continue;
        }
        EXPECT_EQ(got, want->second) << catalog;
        seen.insert(catalog);
    }
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(TavListTransmitters, JsonCarriesEachPassesTransmittersAsTheLibraryWritesThem) {
    const Outcome json = RunWithFixture("--format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto document = nlohmann::ordered_json::parse(json.out);
    // Parsing and writing again must give the same bytes, with two blanks of indent and one
    // newline at the end. It takes ordered_json, since plain json would sort the keys and change
    // the text.
    EXPECT_EQ(document.dump(2) + "\n", json.out);
    // Set when a pass of each satellite is met; without them the checks inside the loop could be
    // skipped unnoticed.
    bool ao7 = false, uo11 = false;
    for (const auto& pass : document["passes"]) {
        const auto& transmitters = pass.at("transmitters");
        ASSERT_TRUE(transmitters.is_array());
        if (pass["catalog"] == 7530) {
            ao7 = true;
            ASSERT_EQ(transmitters.size(), 3u);
            EXPECT_EQ(transmitters[0],
                      nlohmann::ordered_json::parse(
                          R"({"description":"Mode B linear transponder, inverting","mode":"USB",
                              "downlink_mhz":145.925,"uplink_mhz":432.125,"invert":true,
                              "alive":true})"));
            EXPECT_EQ(transmitters[2]["uplink_mhz"], nullptr);  // the beacon has no uplink
            EXPECT_EQ(transmitters[2]["mode"], "CW");
        }
        if (pass["catalog"] == 14781) {
            uo11 = true;
            EXPECT_TRUE(transmitters.empty());
        }
    }
    EXPECT_TRUE(ao7 && uo11);
}

TEST_F(TavListTransmitters, ADeadTransmitterIsListedButNeverListenedOn) {
    // The dead record comes first on purpose: taking simply the first one would give 435 MHz. The
    // file has Hz, the output MHz, so 436795000 becomes 436.795.
    dir.WriteFile("tx.json", R"([
        {"norad_cat_id":27607,"description":"old","alive":false,"downlink_low":435000000,"mode":"FM"},
        {"norad_cat_id":27607,"description":"new","alive":true,"status":"active",
         "downlink_low":436795000,"uplink_low":145850000,"mode":"FM"}])");
    const Outcome json = RunDay("--transmitters tx.json --format json --satellite 27607");
    ASSERT_EQ(json.status, 0) << json.err;
    // Neither record is reported as skipped, though the first has no status and no uplink.
    EXPECT_EQ(json.err, "");
    const auto passes = nlohmann::json::parse(json.out)["passes"];
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes[0]["transmitters"][0]["alive"], false);
    EXPECT_EQ(passes[0]["transmitters"][1]["alive"], true);
    // The same file in csv, which has room for one downlink per pass and must pass over the dead
    // one that json lists.
    const Outcome csv = RunDay("--transmitters tx.json --format csv --satellite 27607");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[1][Column(rows[0], "downlink_mhz")], "436.795");
}

// The rows of a track: (received MHz, range rate) of each row with a frequency.
std::vector<std::pair<double, double>> TrackRows(const std::string& out) {
    std::vector<std::pair<double, double>> rows;
    std::istringstream lines(out);
    std::string line;
    // Whether the current table has a frequency column. Each table heading sets it anew for the
    // rows that follow.
    bool received = false;
    while (std::getline(lines, line)) {
        if (line.find("Rate km/s") != std::string::npos) {
            received = line.find("Received MHz") != std::string::npos;
            continue;
        }
        double values[6];
        // The numbers start after the first 13 characters. The min keeps substr from throwing on a
        // shorter line, which is then dropped below.
        std::istringstream fields(line.substr(std::min<std::size_t>(line.size(), 13)));
        int count = 0;
        while (count < 6 && fields >> values[count]) ++count;
        // The length is tested first, so line[2] is read only where it exists. Four numbers are
        // the least a row needs, since the range rate is the fourth.
        if (line.size() < 13 || line[2] != ':' || count < 4) continue;
        if (!received) {
            // NaN tells the caller that the table has no frequency column, which is different from
            // a row left out.
            rows.push_back({std::nan(""), values[3]});
        } else if (count >= 5) {
            rows.push_back({values[4], values[3]});
        }
    }
    return rows;
}

TEST_F(TavListTransmitters, TrackRowsReceiveTheSatellitesOwnDownlinkShiftedByTheirRangeRate) {
    const struct {
        const char* args;
        double downlinkMHz;  // NaN: no frequency column
    } cases[] = {
        {"--track 'SAUDISAT*'", 436.795},
        {"--track 'ISS*'", 145.825},            // the first live downlink
        {"--track 'ISS*' --mode FM", 145.800},  // the one of that very mode
        {"--track 'ISS*' --frequency 437.5", 437.5},
        {"--track 'UOSAT 2*'", std::nan("")},
    };
    for (const auto& c : cases) {
        const Outcome track = RunWithFixture(std::string(c.args) + " --step 30");
        ASSERT_EQ(track.status, 0) << c.args << ": " << track.err;
        const auto rows = TrackRows(track.out);
        ASSERT_GT(rows.size(), 5u) << c.args;
        bool approaching = false, receding = false;
        // The range rate is positive while the distance grows, which lowers the frequency. For
        // example 436.795 MHz at -5 km/s is received as 436.795 * (1 + 5 / 299792.458), about
        // 436.80228 MHz.
        for (const auto& [received, rate] : rows) {
            // NaN compares unequal even to itself, so this case needs its own check and leaves
            // both flags below false.
            if (std::isnan(c.downlinkMHz)) {
                EXPECT_TRUE(std::isnan(received)) << c.args;
                continue;
            }
            // The printed rate has three decimals: within 0.0005 km/s, under 1 Hz here.
            EXPECT_NEAR(received, c.downlinkMHz * (1.0 - rate / kLightKmS), 2e-6) << c.args;
            // Above the downlink the satellite comes nearer, below it it moves away. A track
            // should show both, which a shift of the wrong kind or none at all would not.
            approaching = approaching || received > c.downlinkMHz;
            receding = receding || received < c.downlinkMHz;
        }
        // One line covers both kinds of case: with a downlink both directions must have been seen,
        // without one neither.
        EXPECT_EQ(approaching && receding, !std::isnan(c.downlinkMHz)) << c.args;
    }
}

TEST_F(TavListTransmitters, ModeKeepsTheSatellitesWithALiveTransmitterOfIt) {
    const struct {
        const char* mode;
        std::set<std::string> catalogs;
    } cases[] = {
        {"FM", {"25544", "27607"}},  // ISS's FM voice and APRS, SO-50
        {"afsk", {"25544"}},         // the file's own mode, any case
        {"USB", {"7530", "24278"}},  // the linear transponders
        {"cw", {"7530", "24278"}},   // their beacons
    };
    for (const auto& c : cases) {
        const Outcome csv = RunWithFixture(std::string("--format csv --mode ") + c.mode);
        ASSERT_EQ(csv.status, 0) << c.mode << ": " << csv.err;
        const std::vector<Record> rows = ParseCsv(csv.out);
        // A set, because a satellite has a row for each of its passes.
        std::set<std::string> catalogs;
        for (std::size_t i = 1; i < rows.size(); ++i) catalogs.insert(rows[i][1]);
        EXPECT_EQ(catalogs, c.catalogs) << c.mode;
    }
    // The text listing drops the other satellites' rows.
    const Outcome text = RunWithFixture("--mode FM");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("ISS"), std::string::npos);
    EXPECT_NE(text.out.find("SAUDISAT"), std::string::npos);
    EXPECT_EQ(text.out.find("OSCAR 7"), std::string::npos);
    EXPECT_EQ(text.out.find("UOSAT"), std::string::npos);
    // csv with --mode gives the downlink of that mode.
    const Outcome cw = RunWithFixture("--format csv --mode CW --satellite 7530");
    ASSERT_EQ(cw.status, 0) << cw.err;
    const std::vector<Record> rows = ParseCsv(cw.out);
    ASSERT_GT(rows.size(), 1u);
    // The same satellite gives 145.925 in USB when no mode is asked for, so this value shows that
    // --mode also picks the downlink and not only the satellites.
    EXPECT_EQ(rows[1][Column(rows[0], "downlink_mhz")], "145.9775");
    EXPECT_EQ(rows[1][Column(rows[0], "mode")], "CW");
}

TEST_F(TavListTransmitters, AFileThatCannotBeUsedIsSaidAndEndsTheRun) {
    // The text ends inside the first record, while page.json is wrong from its very first
    // character, which gives the two different messages.
    dir.WriteFile("cut.json", R"([{"norad_cat_id":25544,"downlink_low":14580)");
    dir.WriteFile("page.json", "<html>");
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--transmitters missing.json --format csv", "tav-list: missing.json: not found"},
        {"--transmitters cut.json --format json", "tav-list: cut.json: cut off part-way"},
        {"--transmitters page.json --track 'ISS*'", "tav-list: page.json: not JSON (at byte 1)"},
        {"--mode FM --format csv", "tav-list: --mode needs a transmitter file"},
        {"--mode SSTV --transmitters '" + kFixture + "' --format csv",
         "no satellite chosen has a live SSTV transmitter"},
    };
    for (const auto& c : cases) {
        // RunDay adds no transmitter file of its own, so each case names the one it wants, or none
        // as in the --mode FM case.
        const Outcome run = RunDay(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        // A run that fails must not leave part of a listing on standard output.
        EXPECT_EQ(run.out, "") << c.args;
    }
    // Refused before anything is read: the text listing without --mode has no use for the file.
    const struct {
        const char* args;
        const char* message;
    } refused[] = {
        {"--transmitters cut.json", "--transmitters goes with --mode, --track or the precise"},
        {"--format csv --mode ''", "--mode needs a mode such as FM or USB"},
        {"--format csv --transmitters ''", "--transmitters needs a file name"},
    };
    for (const auto& c : refused) {
        const Outcome run = RunDay(c.args);
        // Status 2 stands for a refused command line, 1 above for a file that cannot be used.
        // cut.json is still broken in the folder, so status 2 here also shows that it was not
        // opened first.
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
}

TEST_F(TavListTransmitters, TheDataFoldersFileIsFoundInAnyCaseAndNeverWrittenOver) {
    dir.WriteFile("ZEVIRI.SQF", ReadAll(TAV_SOURCE_DIR "/demo/ZEVIRI.SQF"));
    dir.WriteFile("transmit.jsn", ReadAll(kFixture));
    // No --transmitters here: the program has to find transmit.jsn by itself, although its name is
    // in small letters.
    const Outcome csv = RunDay("--format csv --satellite 27607");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find(kSkipped), std::string::npos) << csv.err;
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[1][Column(rows[0], "downlink_mhz")], "436.795");

    const Outcome over = RunDay("--format csv -o transmit.jsn");
    EXPECT_EQ(over.status, 2) << over.err;
    // The refusal must come before the output is opened, as opening it for writing would already
    // empty the file.
    EXPECT_EQ(dir.ReadFile("transmit.jsn"), ReadAll(kFixture));

    // A broken file found there names itself.
    dir.WriteFile("transmit.jsn", "[{");
    const Outcome broken = RunDay("--format csv");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("transmit.jsn: cut off part-way"), std::string::npos) << broken.err;
}

TEST(TransmitterPlan, ModeMatchesTheFilesModeOrItsRadioModeAndChoosesTheExactOneFirst) {
    // Builds a record with the downlink in Hz. All share catalogue number 99, so RadiosFrom
    // gathers them under the one key "99".
    const auto tx = [](const char* mode, double downlinkHz, bool alive = true) {
        Transmitter t;
        t.catalogNumber = 99;
        t.mode = mode;
        t.alive = alive;
        t.downlinkLowHz = downlinkHz;
        return t;
    };
    // For "FM" the first record is live and would do for an FM radio, the second is exact but
    // dead, and the third is exact but for case, so 300 MHz wins. For "usb" no mode is exact, and
    // BPSK1200 at 400 MHz is taken by its radio mode.
    const std::vector<Transmitter> list = {tx("GMSK9600", 1e8), tx("FM", 2e8, false), tx("fm", 3e8),
                                           tx("BPSK1200", 4e8)};
    const struct {
        const char* mode;
        std::optional<double> downlinkMHz;
    } cases[] = {
        {"", 100.0},    // the first live one
        {"FM", 300.0},  // the exact mode before GMSK, which an FM radio also receives
        {"usb", 400.0}, {"GMSK9600", 100.0}, {"LSB", std::nullopt},
    };
    for (const auto& c : cases) {
        const RadiosByCatalog radios = RadiosFrom(list, c.mode);
        ASSERT_EQ(radios.count("99"), 1u);
        const SatelliteRadios& satellite = radios.at("99");
        // The mode only steers the choice of downlink: all four stay listed, the dead one
        // included, even for LSB where nothing fits.
        EXPECT_EQ(satellite.transmitters.size(), 4u);
        const ListedTransmitter* downlink = satellite.Downlink();
        // Downlink() gives a null pointer when nothing fits, which is turned into an empty
        // optional to compare with the table.
        EXPECT_EQ(downlink ? downlink->downlinkMHz : std::nullopt, c.downlinkMHz) << c.mode;
    }
    EXPECT_FALSE(HasMode(list[1], "FM"));  // dead
    EXPECT_TRUE(HasMode(list[0], "fm"));
    // A GMSK record counts as FM, but not as every mode that an FM radio can receive.
    EXPECT_FALSE(HasMode(list[0], "AFSK"));
}

}  // namespace
}  // namespace tav
