/*
 * Runs the fixture's three passes through WriteCsv and WriteJson and reads the text back with
 * ParseCsv and nlohmann::json, so the checks compare parsed values instead of raw output. The
 * tests change the fixture's context or table first and call Facts afterwards, because Facts
 * describes the passes from the table as it stands at that moment. The last test compares bytes,
 * since parsing alone would hide differences in layout.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/CsvReader.h"
#include "export/CsvWriter.h"
#include "export/ExportFixture.h"
#include "export/JsonWriter.h"

namespace tav {
namespace {

TEST(CsvJsonTest, CsvReadsBackWithEveryFieldOfTheKnownPass) {
    ExportFixture fixture;
    const std::vector<Record> rows = ParseCsv(WriteCsv(fixture.context, Facts(fixture)));
    // The header plus three passes, so a pass sits one row further down than in the fixture:
    // rows[1] is the pass cut by both window edges, rows[2] the known one.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Record{"satellite", "catalog", "aos_utc", "tca_utc", "los_utc",
                               "duration_s", "max_elevation_deg", "aos_azimuth_deg",
                               "tca_azimuth_deg", "los_azimuth_deg", "element_age_days", "flags"}));
    // Angles are rounded to one decimal: 312.04 gives 312.0, 130.26 gives 130.3, 85.66 gives 85.7.
    // The age runs from the 12:00 epoch to the pass after 23:14, about 0.47 days, hence 0.5.
    // Without flags the last field is empty but still present.
    EXPECT_EQ(rows[2],
              (Record{"ISS (ZARYA)", "25544", "2018-01-20T23:14:05Z", "2018-01-20T23:19:40Z",
                      "2018-01-20T23:25:10Z", "665", "85.7", "312.0", "45.0", "130.3", "0.5", ""}));
    // Comma and quotes survive the quoting; both flags; an epoch after the pass is a negative age.
    EXPECT_EQ(rows[1], (Record{"FOO, \"BAR\"", "", "2018-01-20T23:00:00Z", "2018-01-21T11:00:00Z",
                               "2018-01-21T23:00:00Z", "86400", "30.0", "180.0", "180.0", "0.0",
                               "-4.0", "starts-before|ends-after"}));
    // A plain value stays bare; a line break forces quotes, or the record would end in the middle
    // of the field.
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a\nb"), "\"a\nb\"");
}

TEST(CsvJsonTest, TimeZoneAddsLocalColumnsThatFollowDaylightSaving) {
    ExportFixture fixture;
    fixture.context.scale = *TimeScale::Zone("Europe/Berlin");
    fixture.context.localColumns = true;
    // The same pass at the end of March: one before the change, one after.
    PassFacts winter = Facts(fixture)[1];
    // Only the three times are replaced below. Duration, angles and age stay those of the January
    // pass, so just the time columns are meaningful here.
    PassFacts summer = winter;
    const long long change = UnixSeconds(kJan20 + 64 + 1.0 / 24);  // 25-03-2018 01:00 UTC
    // The last second before the change, 00:59:59 UTC, must still read 01:59:59+01:00, while the
    // change itself already reads 03:00:00+02:00.
    winter.aos = change - 600, winter.tca = change - 300, winter.los = change - 1;
    summer.aos = change, summer.tca = change + 300, summer.los = change + 600;
    const std::vector<Record> rows = ParseCsv(WriteCsv(fixture.context, {winter, summer}));
    ASSERT_EQ(rows.size(), 3u);
    // The twelve usual columns plus three local ones, at indexes 12 to 14.
    ASSERT_EQ(rows[0].size(), 15u);
    EXPECT_EQ(rows[0][12], "aos_local");
    EXPECT_EQ(rows[0][14], "los_local");
    EXPECT_EQ(rows[1][12], "2018-03-25T01:50:00+01:00");
    EXPECT_EQ(rows[1][14], "2018-03-25T01:59:59+01:00");
    EXPECT_EQ(rows[2][12], "2018-03-25T03:00:00+02:00");
    EXPECT_EQ(rows[2][13], "2018-03-25T03:05:00+02:00");
}

TEST(CsvJsonTest, JsonReadsBackWithTheObserverWindowElementsAndPasses) {
    ExportFixture fixture;
    // A code page 437 name (0x8E is an A with diaeresis) comes out as UTF-8.
    fixture.table.slots[2].satName =
        "\x8e"
        "SAT";
    const auto document = nlohmann::json::parse(WriteJson(fixture.context, Facts(fixture)));
    // The fixture passes 8.9f, which widened to double is about 8.8999996 and would fail this
    // comparison; the writer has to put out the short decimal.
    EXPECT_DOUBLE_EQ(document["observer"]["longitude"].get<double>(), 8.9);
    EXPECT_DOUBLE_EQ(document["observer"]["latitude"].get<double>(), 51.9);
    EXPECT_EQ(document["observer"]["locator"], "JO41kv");
    EXPECT_EQ(document["window"]["start"], "2018-01-20T23:00:00Z");
    EXPECT_EQ(document["window"]["end"], "2018-01-21T23:00:00Z");
    EXPECT_EQ(document["elements"]["file"], "real_tle_50.txt");
    EXPECT_EQ(document["elements"]["sets_read"], 2);
    EXPECT_EQ(document["elements"]["sets_predictable"], 2);
    EXPECT_EQ(document["elements"]["oldest_epoch"], "2018-01-20T12:00:00Z");
    EXPECT_EQ(document["elements"]["newest_epoch"], "2018-01-25T00:00:00Z");
    ASSERT_EQ(document["passes"].size(), 3u);
    const auto& known = document["passes"][1];
    EXPECT_EQ(known["satellite"], "ISS (ZARYA)");
    // A number here, although the table keeps the catalogue number as text; a satellite without
    // one gets null instead of an empty string.
    EXPECT_EQ(known["catalog"], 25544);
    EXPECT_EQ(known["aos_utc"], "2018-01-20T23:14:05Z");
    EXPECT_EQ(known["tca_utc"], "2018-01-20T23:19:40Z");
    EXPECT_EQ(known["los_utc"], "2018-01-20T23:25:10Z");
    EXPECT_EQ(known["duration_s"], 665);
    EXPECT_DOUBLE_EQ(known["max_elevation_deg"].get<double>(), 85.7);
    EXPECT_DOUBLE_EQ(known["aos_azimuth_deg"].get<double>(), 312.0);
    EXPECT_DOUBLE_EQ(known["tca_azimuth_deg"].get<double>(), 45.0);
    EXPECT_DOUBLE_EQ(known["los_azimuth_deg"].get<double>(), 130.3);
    EXPECT_DOUBLE_EQ(known["element_age_days"].get<double>(), 0.5);
    EXPECT_TRUE(known["flags"].is_array() && known["flags"].empty());
    // The document is const, and operator[] on a const json requires the key to exist, so absence
    // is asked with contains.
    EXPECT_FALSE(known.contains("aos_local"));
    const auto& edges = document["passes"][0];
    EXPECT_EQ(edges["satellite"], "\xc3\x84SAT");
    EXPECT_EQ(edges["flags"], nlohmann::json::array({"starts-before", "ends-after"}));
    EXPECT_DOUBLE_EQ(edges["los_azimuth_deg"].get<double>(), 0.0);  // 359.97: north, not 360.0
    EXPECT_TRUE(edges["catalog"].is_null());
}

// The document is written a pass at a time; its bytes are those of the library's own dump of it.
TEST(CsvJsonTest, TheStreamedDocumentIsTheLibrarysDumpWithAndWithoutPasses) {
    ExportFixture fixture;
    fixture.context.localColumns = true;
    // The empty list covers the passes array without elements, which dump writes in a form of its
    // own.
    for (const std::vector<PassFacts>& passes : {Facts(fixture), std::vector<PassFacts>{}}) {
        const std::string text = WriteJson(fixture.context, passes);
        // ordered_json keeps the keys in the order they were read; plain json would sort them and
        // the dump would differ from the text.
        EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(2) + "\n", text);
    }
}

}  // namespace
}  // namespace tav
