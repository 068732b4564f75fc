/*
 * Checks the text of WriteTable and WriteTrack against whole expected lines or fixed slices of
 * them, and the small number formatters they depend on against value tables. Each table or track
 * test takes a fresh ExportFixture, changes its context or table where needed, writes, and cuts
 * the result up with Lines, which also insists on CR LF endings. Line numbers and byte offsets are
 * part of the expectation, so a shifted column or an extra heading line breaks several tests
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/ExportFixture.h"
#include "export/TableWriter.h"
#include "export/TrackWriter.h"

namespace tav {
namespace {

// Splits at CR LF and drops the separators. A final CR LF adds no empty entry, because the loop
// ends once begin reaches the size: "a\r\n\r\nb\r\n" gives "a", "" and "b". Empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find("\r\n", begin);
        // EXPECT and a manual break, since gtest's fatal ASSERT macros can't be used in a function
        // that returns a value. The unterminated tail is left out of the result.
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

// The FOO pass has its TCA and LOS on the 21st but is listed under the 20th: the day of AOS
// decides the block. Its 1440:00 is the full 24 hours from 23:00 to 23:00.
TEST(TableTrackTest, OneRowPerPassAndAHeaderForEachDay) {
    ExportFixture fixture;
    const std::vector<std::string> lines =
        Lines(WriteTable(fixture.context, fixture.table, fixture.passes));
    // One byte per column here, so the rule is exactly as long as the limit checked at the end.
    const std::string rule(80, '\xc4');
    const std::string top = "TAV 2.1.0  precise passes  ";
    const std::string qth =
        "QTH :   8.9 / 51.9  JO41kv  Window: 20-01-2018 23:00:00 to 21-01-2018 23:00:00";
    const std::string heading =
        "Date       Satellite     AOS      TCA      LOS          Dur MaxEl AzA AzT AzL";
    const std::vector<std::string> expected = {
        "",
        "",
        top + "20-01-2018   real_tle_50.txt",
        qth,
        "Times: UTC",
        rule,
        heading,
        rule,
        "20-01-2018 FOO, \"BAR\"    23:00:00 11:00:00 23:00:00 1440:00  30.0 180 180   0 <>",
        "20-01-2018 ISS (ZARYA)   23:14:05 23:19:40 23:25:10   11:05  85.7 312  45 130",
        "",
        "",
        top + "21-01-2018   real_tle_50.txt",
        qth,
        "Times: UTC",
        rule,
        heading,
        rule,
        "21-01-2018 ISS (ZARYA)   00:50:00 00:55:00 01:00:30   10:30  10.0 312  45 130",
        "",
        "< up at the window's start  > up at its end  (AOS and LOS are the pass's own)",
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// Minutes are neither padded nor carried into hours, while seconds are padded: 581 is 9 * 60 + 41,
// and 7503 is 125 * 60 + 3.
TEST(TableTrackTest, DurationsAreMinutesAndTwoDigitSeconds) {
    // The table and the html page both write them; long passes keep counting minutes.
    const std::pair<long long, const char*> cases[] = {
        {0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {581, "9:41"}, {7503, "125:03"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MinutesSeconds(seconds), text) << seconds;
}

TEST(TableTrackTest, LocalModeShowsListingTimeAndDaysOfThatClock) {
    ExportFixture fixture;
    // Two hours on, 23:14:05 on the 20th reads 01:14:05 on the 21st, so the date has to move along
    // with the clock.
    fixture.context.scale = TimeScale::FixedHours(2);
    const std::vector<std::string> lines =
        Lines(WriteTable(fixture.context, fixture.table, {fixture.passes[1]}));
    ASSERT_GE(lines.size(), 8u);
    // The place and locator, with their spacing, fill the first 28 characters.
    EXPECT_EQ(lines[3].substr(28), "Window: 21-01-2018 01:00:00 to 22-01-2018 01:00:00");
    EXPECT_EQ(lines[4], "Times: UTC+2");
    EXPECT_EQ(lines[8].substr(0, 51), "21-01-2018 ISS (ZARYA)   01:14:05 01:19:40 01:25:10");
}

TEST(TableTrackTest, TrackRowsCarryKindsAnglesRangesAndTheReceivedFrequency) {
    ExportFixture fixture;
    TrackedPass track;
    track.name = "ISS (ZARYA)";
    track.catalog = "25544";
    track.pass = fixture.passes[1];
    TrackPoint aos{TrackPoint::Kind::Aos, track.pass.aos, 312.04, 0.0, 2345.67, -6.5432};
    // Times are in days, so ten seconds is 10 / 86400. The azimuth of 359.96 is there to round up
    // to 360.0, which must print as 0.0.
    TrackPoint step{
        TrackPoint::Kind::Step, track.pass.aos + 10.0 / 86400, 359.96, 0.6, 2290.0, -6.0004};
    TrackPoint los{TrackPoint::Kind::Los, track.pass.los, 130.26, 0.0, 2400.0, 6.5};
    track.points = {aos, step, los};
    // One frequency for each point, in the order of the points.
    track.receivedMHz = {145.803182, 145.802921, 145.796838};
    const std::vector<std::string> lines = Lines(WriteTrack(fixture.context, {track}));
    // Six heading lines come before the three rows.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "ISS (ZARYA)  (25544)   pass 1 of 1   QTH :   8.9 / 51.9");
    EXPECT_EQ(lines[2],
              "20-01-2018  AOS 23:14:05  TCA 23:19:40  LOS 23:25:10  max 85.7 deg  Times: UTC");
    EXPECT_EQ(lines[4], "Time          Azimuth  Elevation   Range km  Rate km/s  Received MHz");
    EXPECT_EQ(lines[6], "23:14:05 AOS    312.0        0.0     2345.7     -6.543    145.803182");
    EXPECT_EQ(lines[7], "23:14:15          0.0        0.6     2290.0     -6.000    145.802921");
    EXPECT_EQ(lines[8], "23:25:10 LOS    130.3        0.0     2400.0      6.500    145.796838");
    // Without a frequency the column is left out.
    track.receivedMHz.clear();
    EXPECT_EQ(Lines(WriteTrack(fixture.context, {track}))[8],
              "23:25:10 LOS    130.3        0.0     2400.0      6.500");
}

// An azimuth that would round to 360 at the decimals shown is north.
TEST(TableTrackTest, PrintedAzimuthsStayBelow360) {
    // The value comes back unrounded unless its rounding would reach 360: at one decimal 359.94 is
    // returned as it is, and 359.951 becomes 0. That is why the comparison can be exact.
    struct Case {
        double degrees;
        int decimals;
        double printed;
    } const cases[] = {
        {359.94, 1, 359.94}, {359.951, 1, 0.0}, {359.999, 1, 0.0}, {360.0, 1, 0.0},
        {359.4, 0, 359.4},   {359.5, 0, 0.0},   {0.02, 1, 0.02},   {180.0, 0, 180.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintedAzimuth(c.degrees, c.decimals), c.printed) << c.degrees;
    }
}

// Every writer's tenths: printf's rounding of the binary value, but never a "-0.0".
TEST(TableTrackTest, OneDecimalRoundsAsPrintfWithoutNegativeZero) {
    // 0.25 is an exact tie and goes to the even digit, 0.2. 0.35 and 9.95 are stored slightly
    // below their decimal values and round down, while 0.05 is stored slightly above, so -0.05
    // gives -0.1.
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0.0"}, {-0.04, "0.0"}, {-0.05, "-0.1"},   {0.25, "0.2"},      {0.35, "0.3"},
        {9.95, "9.9"}, {9.96, "10.0"}, {359.95, "359.9"}, {-12.345, "-12.3"}, {1e9, "1000000000.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(OneDecimal(value), text) << value;
    std::string row = "el=";
    AppendOneDecimal(row, -0.01);
    EXPECT_EQ(row, "el=0.0");
}

// In UTF-8 the rules are box-drawing characters and a name is converted once: kept when it is
// UTF-8 already, read as code page 437 when not, and padded by characters.
TEST(TableTrackTest, Utf8TextConvertsEachNameOnce) {
    ExportFixture fixture;
    fixture.context.utf8 = true;
    fixture.table.slots[1].satName = "ISS \xc3\x84";  // UTF-8 already
    const std::vector<std::string> lines =
        Lines(WriteTable(fixture.context, fixture.table, {fixture.passes[1]}));
    ASSERT_GE(lines.size(), 9u);
    std::string rule;
    // The character takes three bytes, so this rule is 240 bytes long but still 80 columns wide.
    for (int i = 0; i < 80; ++i) rule += "\xe2\x94\x80";
    EXPECT_EQ(lines[5], rule);
    // Five characters and nine spaces fill the 14-column name field. The two-byte letter moves the
    // time one byte to the right, not one column.
    EXPECT_EQ(lines[8].substr(0, 34), "20-01-2018 ISS \xc3\x84         23:14:05");

    TrackedPass track;
    // 0x8e can't begin a UTF-8 sequence, so the name is read as code page 437.
    track.name = "\x8eSAT";  // code page 437
    track.pass = fixture.passes[1];
    EXPECT_EQ(Lines(WriteTrack(fixture.context, {track}))[1].substr(0, 12), "\xc3\x84SAT   pass");
}

TEST(TableTrackTest, ATrackOverMidnightSaysWhereTheDateChanges) {
    ExportFixture fixture;
    TrackedPass track;
    track.name = "ISS (ZARYA)";
    track.pass = fixture.passes[1];
    track.pass.aos = At(20, 23, 59, 50);
    track.pass.los = At(21, 0, 0, 10);
    track.pass.tca = At(21, 0, 0, 0);
    for (const auto& [kind, time] : {std::pair{TrackPoint::Kind::Aos, track.pass.aos},
                                     std::pair{TrackPoint::Kind::Tca, track.pass.tca},
                                     std::pair{TrackPoint::Kind::Los, track.pass.los}}) {
        track.points.push_back(TrackPoint{kind, time, 0.0, 0.0, 0.0, 0.0});
    }
    const std::vector<std::string> lines = Lines(WriteTrack(fixture.context, {track}));
    // The six heading lines, three rows and the date line between them. A point at exactly
    // 00:00:00 already belongs to the new day.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2].substr(0, 10), "20-01-2018");
    EXPECT_EQ(lines[6].substr(0, 12), "23:59:50 AOS");
    EXPECT_EQ(lines[7], "21-01-2018");
    EXPECT_EQ(lines[8].substr(0, 12), "00:00:00 TCA");
}

}  // namespace
}  // namespace tav
