// tav-list --track in csv and json through the real program: the same rows as the text track,
// each field named, read back by the readers of the other formats.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// A row of the text track: its local date and time and the figures it prints.
struct TextRow {
    std::string satellite, when;  // "DD-MM-YYYY hh:mm:ss"
    int pass = 0;
    double azimuth = 0, elevation = 0, range = 0, rate = 0, mhz = 0, sun = 0;
    std::string light;
};

// The parser keeps state between lines: a pass heading sets the satellite and pass number, a date
// line sets the day, and a sample line becomes a row from whatever heading and day came last.
// Lines of no such shape are passed over.
std::vector<TextRow> TextRows(const std::string& text) {
    std::vector<TextRow> rows;
    std::istringstream lines(text);
    std::string satellite, date;
    int pass = 0;
    for (std::string line; std::getline(lines, line);) {
        // A carriage return kept at the end would count towards the line lengths tested below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The mark is eight characters long, so at + 8 is where the pass number starts, and stoi
        // stops at the first character after its digits. The name is all that stands before the
        // two blanks and the bracket.
        if (const std::size_t at = line.find("   pass "); at != std::string::npos) {
            satellite = line.substr(0, line.find("  ("));
            pass = std::stoi(line.substr(at + 8));
        } else if (line.size() >= 10 && line[2] == '-' && line[5] == '-') {
            date = line.substr(0, 10);  // the pass's day, or where it changes
        } else if (line.size() > 54 && line[2] == ':' && line[5] == ':') {
            TextRow row;
            row.satellite = satellite;
            row.when = date + " " + line.substr(0, 8);
            row.pass = pass;
            std::istringstream fields(line.substr(12));
            // The order follows the printed columns, with the light as a word between two numbers.
            // A field that cannot be read stops the stream, so those after it keep their defaults.
            fields >> row.azimuth >> row.elevation >> row.range >> row.rate >> row.mhz >>
                row.light >> row.sun;
            rows.push_back(row);
        }
    }
    return rows;
}

// "2018-01-21T00:05:10+01:00" as the text track writes it: "21-01-2018 00:05:10".
std::string TextTime(const std::string& iso) {
    // The pieces are cut by position: day at 8, month at 5, year at 0, time at 11. The offset from
    // position 19 on is dropped here and checked by the caller.
    return iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4) + " " +
           iso.substr(11, 8);
}

// Within the text's printed precision of the same figure; azimuths across north too.
void ExpectWithin(double text, const std::string& figure, double half, const char* name,
                  const std::string& when, bool angle = false) {
    double difference = std::fabs(std::stod(figure) - text);
    // Takes the shorter way round the circle: 359.98 against 0.02 differs by 359.96, which becomes
    // 0.04 and passes a limit of 0.05.
    if (angle) difference = std::fmin(difference, 360.0 - difference);
    // The small factor leaves room for binary rounding when a figure lies exactly half a printed
    // digit away.
    EXPECT_LE(difference, half * 1.0001) << name << " at " << when;
}

TEST(TavListTrackRecordsTest, CsvAndJsonGiveTheTextTracksRows) {
    TempDir dir;
    // All three runs share these arguments and differ only in --format, so their rows can be
    // compared one by one.
    const std::string base =
        "--qth 8.9/51.9 --tz Europe/Berlin --start \"21-01-2018 00:00:00\" "
        "--track 'CUBE*' --passes 2 --step 30 --frequency 137.1 '" +
        std::string(TAV_TEST_DATA_DIR) + "/real_tle_50.txt'";
    const Outcome text = RunTavList(dir.path(), base);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<TextRow> expected = TextRows(text.out);
    // Without this an output that TextRows no longer recognises would give no rows to compare.
    ASSERT_GT(expected.size(), 100u) << text.out;

    const Outcome csv = RunTavList(dir.path(), base + " --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<Record> records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), expected.size() + 1);
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "satellite,catalog,pass,time_utc,azimuth_deg,elevation_deg,range_km,"
              "range_rate_km_s,latitude_deg,longitude_deg,height_km,light,sun_elevation_deg,"
              "frequency_mhz,time_local");
    // The header cells serve again below as the keys of the json rows.
    const std::vector<std::string> names = records[0];
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Record& row = records[i + 1];
        const TextRow& want = expected[i];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row[0], want.satellite);
        EXPECT_EQ(std::stoi(row[2]), want.pass);
        EXPECT_EQ(TextTime(row[14]), want.when);
        // Berlin is an hour ahead in January.
        EXPECT_EQ(row[14].substr(19), "+01:00");
        EXPECT_EQ(row[3].back(), 'Z');
        // Each limit is half of the last digit the text prints: 0.05 for one decimal, 0.0005 for
        // three, 0.0000005 for six.
        ExpectWithin(want.azimuth, row[4], 0.05, "azimuth", want.when, true);
        ExpectWithin(want.elevation, row[5], 0.05, "elevation", want.when);
        ExpectWithin(want.range, row[6], 0.05, "range", want.when);
        ExpectWithin(want.rate, row[7], 0.0005, "range rate", want.when);
        ExpectWithin(want.sun, row[12], 0.05, "sun elevation", want.when);
        ExpectWithin(want.mhz, row[13], 0.0000005, "frequency", want.when);
        EXPECT_EQ(row[11], want.light);
        EXPECT_LT(std::stod(row[4]), 360.0);
        // A low orbit's ground point, near enough to be seen from 51.9 N.
        EXPECT_LT(std::fabs(std::stod(row[8]) - 51.9), 35.0) << want.when;
        EXPECT_GT(std::stod(row[10]), 300.0);
        EXPECT_LT(std::stod(row[10]), 1500.0);
    }

    const Outcome json = RunTavList(dir.path(), base + " --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto document = nlohmann::json::parse(json.out);
    // Starts past the csv header and runs on across the passes, so the json must hold the rows in
    // the csv's order.
    std::size_t at = 1;
    for (const auto& pass : document["passes"]) {
        EXPECT_EQ(pass["rows"].front()["time_utc"], pass["aos_utc"]);
        EXPECT_EQ(pass["rows"].back()["time_utc"], pass["los_utc"]);
        for (const auto& row : pass["rows"]) {
            // Stops before reading past the end if the json has more rows than the csv.
            ASSERT_LT(at, records.size());
            const Record& same = records[at++];
            EXPECT_EQ(pass["satellite"], same[0]);
            EXPECT_EQ(std::to_string(pass["catalog"].get<int>()), same[1]);
            EXPECT_EQ(pass["pass"].get<int>(), std::stoi(same[2]));
            // Satellite, catalog and pass stand once on the pass object, so a json row has the
            // other 12 of the 15 columns.
            ASSERT_EQ(row.size(), names.size() - 3);
            for (std::size_t k = 3; k < names.size(); ++k) {
                const auto& value = row.at(names[k]);
                if (value.is_string()) {
                    EXPECT_EQ(value.get<std::string>(), same[k]) << names[k];
                } else {
                    // Numbers are compared by value, because the same figure may be spelt
                    // differently in the two formats.
                    EXPECT_DOUBLE_EQ(value.get<double>(), std::stod(same[k])) << names[k];
                }
            }
        }
    }
    // The check inside the loop catches surplus json rows; this one catches missing ones.
    EXPECT_EQ(at, records.size()) << "every csv row is in the json";
}

}  // namespace
}  // namespace tav
