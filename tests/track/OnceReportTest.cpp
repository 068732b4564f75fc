// --once as JSON, read back by the JSON library, and as text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/TimeScale.h"
#include "events/ListingModel.h"
#include "events/RealSets.h"
#include "track/OnceReport.h"

namespace tav {
namespace {

// Builds the two records the tests share: one satellite up in a pass, with a catalogue number and
// a downlink, and one with no pass, catalogue number or frequency. Between them the optional
// fields are seen both filled and empty. Tests that need something else change their own copy.
std::vector<SatelliteNow> TwoSatellites() {
    SatelliteNow up;
    up.name = "ISS (ZARYA)";
    up.catalog = "25544";
    up.entry.slot = 1;
    up.entry.hasPass = up.entry.up = true;
    up.entry.pass.aos = DayNumberFromUnixSeconds(1516483742);  // 2018-01-20T21:29:02Z
    up.entry.pass.tca = DayNumberFromUnixSeconds(1516484052);
    up.entry.pass.los = DayNumberFromUnixSeconds(1516484363);
    up.entry.pass.maxElevation = 39.1;
    // Filled by position: the tests read the first four values back as azimuth, elevation, range
    // and range rate, so the order of the struct's members matters here.
    up.look = {231.3, 3.9, 1899.6, -6.718, 410.0, 50.0, 0.5};
    // 145.8 MHz heard while approaching at 6.718 km/s: 145.8 * 6.718 / 299792.458 adds 0.003267.
    // The uplink stays unset and must come out as null.
    up.downlinkMHz = 145.803267;
    up.sky = {Illumination::Umbra, -49.83};
    up.elementAgeDays = 1.46;
    SatelliteNow none;
    none.name = "FAR AWAY \u00fc";
    none.entry.slot = 2;
    none.look = {10.0, -80.0, 12000.0, 0.5, 800.0, -50.0, 180.0};
    none.sky = {Illumination::Penumbra, 5.04};
    none.elementAgeDays = 20.25;  // past the 14 days a context allows by default
    return {up, none};
}

TEST(OnceReport, JsonHasEveryFieldAndNullsWhereNothingIsKnown) {
    const OnceContext context{UtcInstant{1516483800}, ObserverAt(Qth{8.9f, 51.9f}, 120.0)};
    const nlohmann::json report = nlohmann::json::parse(OnceJson(context, TwoSatellites()));
    EXPECT_EQ(report["time_utc"], "2018-01-20T21:30:00Z");
    // The longitude goes in as the float 8.9f, which widened to a double is not 8.9. The equality
    // holds only if the report writes the short decimal and not the widened value.
    EXPECT_EQ(report["observer"]["longitude"], 8.9);
    EXPECT_EQ(report["observer"]["latitude"], 51.9);
    EXPECT_EQ(report["observer"]["locator"], "JO41kv");  // as the text line and tav-list's json
    EXPECT_EQ(report["observer"]["altitude_m"], 120.0);
    ASSERT_EQ(report["satellites"].size(), 2u);
    const nlohmann::json& iss = report["satellites"][0];
    EXPECT_EQ(iss["satellite"], "ISS (ZARYA)");
    EXPECT_EQ(iss["catalog"], 25544);  // a number, as in tav-list's json
    EXPECT_EQ(iss["up"], true);
    EXPECT_EQ(iss["azimuth_deg"], 231.3);
    EXPECT_EQ(iss["elevation_deg"], 3.9);
    EXPECT_EQ(iss["range_km"], 1899.6);
    EXPECT_EQ(iss["range_rate_km_s"], -6.718);
    EXPECT_EQ(iss["downlink_mhz"], 145.803267);
    EXPECT_TRUE(iss["uplink_mhz"].is_null());
    EXPECT_EQ(iss["illumination"], "umbra");
    EXPECT_EQ(iss["sun_elevation_deg"], -49.83);
    EXPECT_EQ(iss["next_aos_utc"], "2018-01-20T21:29:02Z");
    EXPECT_EQ(iss["next_tca_utc"], "2018-01-20T21:34:12Z");
    EXPECT_EQ(iss["next_los_utc"], "2018-01-20T21:39:23Z");
    EXPECT_EQ(iss["max_elevation_deg"], 39.1);
    const nlohmann::json& far = report["satellites"][1];
    EXPECT_EQ(far["satellite"], "FAR AWAY \u00fc");
    EXPECT_EQ(far["up"], false);
    EXPECT_EQ(far["illumination"], "penumbra");
    // These keys must be present with a null value. The library does not turn a missing key of a
    // const object into a null, so leaving one out is not the same as writing null.
    for (const char* key : {"catalog", "downlink_mhz", "uplink_mhz", "next_aos_utc", "next_tca_utc",
                            "next_los_utc", "max_elevation_deg"}) {
        EXPECT_TRUE(far[key].is_null()) << key;
    }
    // No transmitters is an empty list, not a null, so a reader can loop over it without a check.
    EXPECT_EQ(far["transmitters"], nlohmann::json::array());

    EXPECT_EQ(iss["element_age_days"], 1.46);
    EXPECT_EQ(iss["stale"], false);
    EXPECT_EQ(far["element_age_days"], 20.25);
    EXPECT_EQ(far["stale"], true);
    // The 18 keys are the ones this test names, so a field added to the report has to be added
    // here too.
    EXPECT_EQ(far.size(), 18u);
}

TEST(OnceReport, TextHasOneRowPerSatelliteAndTheDownlinkColumnWhenAsked) {
    const OnceContext context{UtcInstant{1516483800}, ObserverAt(Qth{8.9f, 51.9f})};
    const std::string text = OnceText(context, TwoSatellites());
    EXPECT_EQ(
        text,
        "2018-01-20T21:30:00Z  QTH 8.90 E 51.90 N  JO41kv  0 m\n"
        "Satellite               Up  Azimuth  Elevation   Range km  Rate km/s  Downlink "
        "MHz  Light     SunEl  Next AOS (UTC)       TCA       LOS       Max el    Age d\n"
        "ISS (ZARYA)             up    231.3        3.9     1899.6     -6.718    145.803267"
        "  umbra     -49.8  2018-01-20 21:29:02  21:34:12  21:39:23   39.1      1.5\n"
        "FAR AWAY \u00fc                     10.0      -80.0    12000.0      0.500              "
        "  penumbra    5.0  no pass within two days                            20.2  stale\n");
}

TEST(OnceReport, ElementsAreStaleBeyondTheLimitEitherWayOrWithoutADate) {
    struct Case {
        std::optional<double> age;
        double maxAge;
        bool stale;
    };
    // The age counts by its size, so elements dated 20 days ahead are as stale as old ones, while
    // 2 days ahead passes. An unknown age is stale under a limit. A limit of 0 turns the check
    // off, even for 400 days or no date.
    const Case cases[] = {{13.9, 14.0, false},        {14.1, 14.0, true},
                          {-20.0, 14.0, true},        {-2.0, 14.0, false},
                          {std::nullopt, 14.0, true}, {400.0, 0.0, false},
                          {std::nullopt, 0.0, false}, {3.0, 2.5, true}};
    for (const Case& c : cases) {
        // The -999 appears only in the failure message, for a case without an age.
        EXPECT_EQ(ElementsStale(c.age, c.maxAge), c.stale)
            << (c.age ? *c.age : -999.0) << " days, limit " << c.maxAge;
    }
    // The limit reaches both forms; an unknown age is a null.
    std::vector<SatelliteNow> satellites = TwoSatellites();
    satellites[0].elementAgeDays.reset();
    // With the limit at 30 days instead of the default 14, the second satellite's 20.25 days are
    // no longer stale, which shows that the context's limit is used.
    OnceContext context{UtcInstant{1516483800}, ObserverAt(Qth{8.9f, 51.9f}), 30.0};
    const nlohmann::json report = nlohmann::json::parse(OnceJson(context, satellites));
    EXPECT_TRUE(report["satellites"][0]["element_age_days"].is_null());
    EXPECT_EQ(report["satellites"][0]["stale"], true);
    EXPECT_EQ(report["satellites"][1]["stale"], false);
    const std::string text = OnceText(context, satellites);
    EXPECT_NE(text.find("   39.1        -  stale\n"), std::string::npos) << text;
    // The line end directly after the age proves that no "stale" follows it.
    EXPECT_NE(text.find("     20.2\n"), std::string::npos) << text;
}

TEST(OnceReport, ACodePage437NameReachesJsonAsUtf8) {
    // nlohmann::json refuses to write bytes that are no UTF-8: the name must be converted first.
    TrackSets table = RealSetList();
    table[0].satName = "M\x81NCHEN-SAT";  // 0x81 is u with diaeresis in code page 437
    std::vector<int> slots;
    // The pattern's ? has to match the single raw byte 0x81, so the choice works on the name as
    // stored. Slots count from 1, hence slot 1 for table[0].
    const TrackSets chosen = ChosenSets(table, {"M?NCHEN*"}, slots);
    ASSERT_EQ(slots, std::vector<int>{1});
    const auto model = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(Qth{8.9f, 51.9f}));
    BoardEntry entry;
    entry.slot = 1;
    // Looked at for the set's own epoch, so the elements have no age to carry them out of range.
    const SatelliteNow now = SatelliteAt(
        *model, chosen, entry, UtcInstantOf(DayNumber{DayNumberFromEpoch(table[0].epoch)}), {});
    // The name is already UTF-8 here, before OnceJson sees it.
    EXPECT_EQ(now.name, "M\u00fcNCHEN-SAT");
    const nlohmann::json report = nlohmann::json::parse(OnceJson(OnceContext{}, {now}));
    EXPECT_EQ(report["satellites"][0]["satellite"], "M\u00fcNCHEN-SAT");
}

TEST(OnceReport, ControlCharactersOfANameAreShownInTextAndEscapedInJson) {
    std::vector<SatelliteNow> satellites = TwoSatellites();
    // ESC [2J clears a terminal, 0x07 rings it, and the bytes c2 9b are U+009B, a one-character
    // form of ESC [.
    satellites[0].name = "EVIL\x1b[2J\x07\xc2\x9bZ";
    const std::string text = OnceText(OnceContext{}, satellites);
    // Caret notation adds 0x40: 0x1b becomes ^[ and 0x07 becomes ^G. 0x9b is 0x80 + 0x1b and so
    // M-^[. The second [ after EVIL is the name's own.
    EXPECT_NE(text.find("EVIL^[[2J^GM-^[Z"), std::string::npos) << text;
    const std::string json = OnceJson(OnceContext{}, satellites);
    for (const std::string& report : {text, json}) {
        EXPECT_EQ(report.find_first_of("\x1b\x07"), std::string::npos);
        EXPECT_EQ(report.find("\xc2\x9b"), std::string::npos);
    }
    // JSON demands escapes only below U+0020. U+009B could stand raw in it, so its escape is
    // checked as well.
    EXPECT_NE(json.find("EVIL\\u001b[2J\\u0007\\u009bZ"), std::string::npos) << json;
    // Escaping loses nothing: the parsed name equals the one put in, control characters included.
    EXPECT_EQ(nlohmann::json::parse(json)["satellites"][0]["satellite"], satellites[0].name);
}

}  // namespace
}  // namespace tav
