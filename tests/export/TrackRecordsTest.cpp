/*
 * Runs hand-built tracked passes through WriteTrackRecords, reads the text back with a CSV or JSON
 * parser, and compares every field or a choice of them with figures rounded by hand. Both format
 * tests start from the same EdgeTrack, whose points, ground, received frequencies and sky are
 * parallel vectors: entry i of each belongs to row i. The CSV test then turns the optional columns
 * on and off, while the JSON test adds a second pass with two of those vectors emptied. The last
 * test stands apart and checks GeodeticOf on the axes of the ellipsoid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/CsvReader.h"
#include "export/ExportFixture.h"
#include "export/TrackGround.h"
#include "export/TrackRecords.h"
#include "sgp4/Frames.h"

namespace tav {
namespace {

// The header without its optional columns. The CSV test compares the whole first line with it, so
// a column renamed, added or moved in the writer fails there.
const char* const kColumns =
    "satellite,catalog,pass,time_utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,"
    "latitude_deg,longitude_deg,height_km,light,sun_elevation_deg";

// The fixture's pass over both window edges, of the satellite with a comma and quotes in its
// name: two rows, the second one the model could not place and with an azimuth a hair below 360.
TrackedPass EdgeTrack(const ExportFixture& fixture) {
    TrackedPass track;
    const PrecisePass& pass = fixture.passes[0];
    track.name = fixture.table.slots[2].satName;
    track.pass = pass;
    track.facts = DescribePass(fixture.table, pass);
    track.number = 2;
    track.count = 2;
    // The figures lie just off what is printed, so that rounding shows: 2345.678 becomes 2345.68,
    // and -0.001 must become 0.00 without a minus sign. The azimuth 359.999 would round to 360.00
    // and has to come out as 0.00.
    track.points = {{TrackPoint::Kind::Aos, pass.aos, 180.004, -0.001, 2345.678, -6.54321},
                    {TrackPoint::Kind::Step, pass.aos + 10.0 / 86400, 359.999, 0.6, 2290.0, -6.0}};
    // NaN marks a point without a ground position. The tests expect empty fields for it in CSV and
    // null in JSON.
    const double none = std::numeric_limits<double>::quiet_NaN();
    track.ground = {{51.25, -170.5, 410.126}, {none, none, none}};
    track.receivedMHz = {145.803182, 145.8029214};
    track.sky = {{Illumination::Penumbra, -7.25}, {Illumination::Umbra, -7.3}};
    return track;
}

TEST(TrackRecordsTest, CsvNamesEveryColumnAndQuotesTheName) {
    struct Case {
        bool frequency, local;
        std::string extra;
    } const cases[] = {
        {false, false, ""},
        {true, false, ",frequency_mhz"},
        {false, true, ",time_local"},
        {true, true, ",frequency_mhz,time_local"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so the scale and local columns set for one do not reach the
        // next.
        ExportFixture fixture;
        fixture.context.localColumns = c.local;
        // Two hours east also moves the date: 23:00 UTC on the 20th is 01:00 on the 21st.
        fixture.context.scale = c.local ? TimeScale::FixedHours(2) : TimeScale::Utc();
        const std::string csv = WriteTrackRecords(OutputFormat::Csv, fixture.context,
                                                  {EdgeTrack(fixture)}, c.frequency);
        const std::vector<Record> rows = ParseCsv(csv);
        // The header and two points make three rows. This has to stop the test on failure, as
        // rows[1] and rows[2] are read below.
        ASSERT_EQ(rows.size(), 3u) << csv;
        // Compared as raw text up to the first newline, so a carriage return before it would fail
        // too.
        EXPECT_EQ(csv.substr(0, csv.find('\n')), kColumns + c.extra);
        Record first = {"FOO, \"BAR\"", "",         "2",       "2018-01-20T23:00:00Z",
                        "180.00",       "0.00",     "2345.68", "-6.5432",
                        "51.250",       "-170.500", "410.13",  "penumbra",
                        "-7.25"};
        Record second = {"FOO, \"BAR\"",
                         "",
                         "2",
                         "2018-01-20T23:00:10Z",
                         "0.00",
                         "0.60",
                         "2290.00",
                         "-6.0000",
                         "",
                         "",
                         "",
                         "umbra",
                         "-7.30"};
        // Optional fields are appended in the header's order, frequency before local time; the
        // case with both would fail if these two blocks were swapped.
        if (c.frequency) {
            first.push_back("145.803182");
            second.push_back("145.802921");
        }
        if (c.local) {
            first.push_back("2018-01-21T01:00:00+02:00");
            second.push_back("2018-01-21T01:00:10+02:00");
        }
        EXPECT_EQ(rows[1], first);
        EXPECT_EQ(rows[2], second);
    }
}

TEST(TrackRecordsTest, JsonIsThePassDocumentWithEachPasssRows) {
    ExportFixture fixture;
    TrackedPass edge = EdgeTrack(fixture);
    // The copy keeps the edge pass's name, points and frequencies; only its facts, numbering and
    // the two cleared vectors differ.
    TrackedPass known = edge;
    known.facts = DescribePass(fixture.table, fixture.passes[1]);
    known.number = 1;
    known.count = 1;
    known.sky.clear();  // no light worked out: the fields are there, without a figure
    known.ground.clear();
    const std::string text =
        WriteTrackRecords(OutputFormat::Json, fixture.context, {edge, known}, true);
    const auto document = nlohmann::json::parse(text);
    ASSERT_EQ(document["passes"].size(), 2u);
    const auto& first = document["passes"][0];
    EXPECT_EQ(first["satellite"], "FOO, \"BAR\"");
    EXPECT_TRUE(first["catalog"].is_null());
    EXPECT_EQ(first["aos_utc"], "2018-01-20T23:00:00Z");
    // Two plain strings in braces make a JSON array, and arrays compare in order, so the flags
    // must come in this sequence.
    EXPECT_EQ(first["flags"], nlohmann::json({"starts-before", "ends-after"}));
    EXPECT_EQ(first["pass"], 2);
    ASSERT_EQ(first["rows"].size(), 2u);
    const auto& row = first["rows"][0];
    EXPECT_EQ(row["time_utc"], "2018-01-20T23:00:00Z");
    EXPECT_DOUBLE_EQ(row["azimuth_deg"].get<double>(), 180.0);
    // JSON figures are rounded like the CSV's: -6.54321 is read back as -6.5432, not in full.
    EXPECT_DOUBLE_EQ(row["range_rate_km_s"].get<double>(), -6.5432);
    EXPECT_DOUBLE_EQ(row["longitude_deg"].get<double>(), -170.5);
    EXPECT_EQ(row["light"], "penumbra");
    EXPECT_DOUBLE_EQ(row["frequency_mhz"].get<double>(), 145.803182);
    EXPECT_TRUE(first["rows"][1]["latitude_deg"].is_null());
    EXPECT_DOUBLE_EQ(first["rows"][1]["azimuth_deg"].get<double>(), 0.0);
    const auto& plain = document["passes"][1];
    EXPECT_EQ(plain["catalog"], 25544);
    EXPECT_EQ(plain["flags"], nlohmann::json::array());
    EXPECT_TRUE(plain["rows"][0]["light"].is_null());
    EXPECT_TRUE(plain["rows"][0]["height_km"].is_null());
    // A column that was not asked for has no key at all, unlike the null figures above, so this
    // asks contains() instead of reading the value.
    EXPECT_FALSE(plain["rows"][0].contains("time_local"));
}

// The ground points against figures worked out by hand: the ellipsoid's, as the SGP4 model
// places its satellite.
TEST(TrackRecordsTest, GeodeticPointsOverTheEllipsoid) {
    // On the equator at Greenwich, 400 km up; over the pole; at 90 degrees west.
    const GeodeticPosition equator = GeodeticOf({6778.137, 0.0, 0.0});
    EXPECT_NEAR(equator.latitude, 0.0, 1e-9);
    EXPECT_NEAR(equator.longitude, 0.0, 1e-9);
    // 6778.137 less 400 leaves the equatorial radius, 6378.137 km. The pole's 6756.752 leaves
    // 6356.752, a radius given only to the metre, which is why its height is held to 1e-3.
    EXPECT_NEAR(equator.heightKm, 400.0, 1e-6);
    const GeodeticPosition pole = GeodeticOf({0.0, 0.0, 6756.752});
    EXPECT_NEAR(pole.latitude, 90.0, 1e-6);
    EXPECT_NEAR(pole.heightKm, 400.0, 1e-3);
    // Longitude runs on eastward here, so 90 degrees west is 270 and not -90.
    EXPECT_NEAR(GeodeticOf({0.0, -7000.0, 0.0}).longitude, 270.0, 1e-9);
}

}  // namespace
}  // namespace tav
