// The stations file: the documented examples, every kind of error with its
// file and line, the locator both ways, and where the file is looked for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "companion/StationsFile.h"
#include "support/TempDir.h"

namespace tav {
namespace {

TEST(StationsFile, ExamplesWithCommentsAndBlankLines) {
    // The text mixes CRLF and LF endings, an empty line, an indented comment and a comment after
    // the values, so exactly three stations must remain.
    const StationsFile file = ParseStations(
        "# my stations\n"
        "home lat=51.9 lon=8.9 alt=100 mask=0:5,90:12,180:3,270:8\r\n"
        "\n"
        "   \t# an indented comment\n"
        "club locator=JO41kv alt=250   # on the roof\n"
        "west_1.a lat=-33.5 lon=-70.25\n",
        "stations");
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.stations.size(), 3u);

    const Station& home = file.stations[0];
    EXPECT_EQ(home.name, "home");
    EXPECT_DOUBLE_EQ(home.latitudeDeg, 51.9);
    EXPECT_DOUBLE_EQ(home.longitudeDeg, 8.9);
    EXPECT_DOUBLE_EQ(home.altitudeM, 100);
    // Worked from the place: 8.9 + 180 = 188.9 gives J (9 x 20), 4 (4 x 2) and k (0.9 x 12 = 10.8,
    // so index 10); 51.9 + 90 = 141.9 gives O, 1 and v (0.9 x 24 = 21.6, so index 21).
    EXPECT_EQ(home.locator, "JO41kv");  // derived
    ASSERT_EQ(home.mask.size(), 4u);
    // Between mask points the horizon is interpolated: azimuth 45 is halfway from 0:5 to 90:12, so
    // 5 + 7 / 2 = 8.5.
    EXPECT_DOUBLE_EQ(home.Horizon(0).ElevationAt(45), 8.5);

    const Station& club = file.stations[1];
    EXPECT_EQ(club.locator, "JO41kv");  // as written
    // A locator stands for the middle of its subsquare: 51 + 21/24 + 1/48 = 51.896 north and 8 +
    // 10/12 + 1/24 = 8.875 east.
    EXPECT_NEAR(club.latitudeDeg, 51.896, 0.001);
    EXPECT_NEAR(club.longitudeDeg, 8.875, 0.001);
    // Without a mask the horizon is flat at the elevation passed in, here 5 degrees at whatever
    // azimuth is asked.
    EXPECT_TRUE(club.Horizon(5).Flat());
    EXPECT_EQ(club.Horizon(5).ElevationAt(123), 5.0);

    const Station& west = file.stations[2];
    EXPECT_DOUBLE_EQ(west.longitudeDeg, -70.25);  // west stays negative
    EXPECT_DOUBLE_EQ(west.altitudeM, 0);
    // Both values fall exactly on a subsquare edge, 1.75 x 12 = 21 and 0.5 x 24 = 12, and an edge
    // belongs to the subsquare that starts there: v and m.
    EXPECT_EQ(west.locator, "FF46vm");
    // The result points into the vector passed in, so it is good only while that vector lives
    // unchanged. Names are matched with their letter case, and no match gives null.
    EXPECT_EQ(FindStation(file.stations, "club"), &file.stations[1]);
    EXPECT_EQ(FindStation(file.stations, "Club"), nullptr);

    // A locator west of Greenwich comes back negative too.
    const StationsFile far = ParseStations("far locator=FN31pr\n", "s");
    ASSERT_EQ(far.error, "");
    EXPECT_NEAR(far.stations[0].longitudeDeg, -72.7, 0.05);
}

TEST(StationsFile, ErrorsNameTheFileTheLineAndTheFault) {
    // Two rows need care: nan is refused as no number rather than slipping past the range check,
    // and mask azimuth 360 is within range but is the same direction as 0, so after 0:5 it counts
    // as a repeat.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"home lat=51.9 lon=8.9 height=100", "unknown key 'height' (lat, lon, locator, alt, mask)"},
        {"home lat=51.9 lon=8.9 alt", "'alt' is not key=value"},
        {"home lat=51.9 lat=52 lon=8.9", "lat= is given twice"},
        {"home lat=north lon=8.9", "lat 'north' is not a number"},
        {"home lat=95 lon=8.9", "lat '95' is outside -90 to 90"},
        {"home lat=nan lon=8.9", "lat 'nan' is not a number"},
        {"home lat=51.9 lon=200", "lon '200' is outside -180 to 180"},
        {"home lat=51.9 lon=8.9 alt=1e6", "alt '1e6' is outside -1000 to 20000"},
        {"home lat=51.9", "lat= without lon="},
        {"home alt=5", "no location: give lat= and lon=, or locator="},
        {"home locator=JO41kv lat=51.9 lon=8.9", "give lat= and lon=, or locator=, not both"},
        {"home locator=ZZ99", "locator 'ZZ99': the field is two letters A to R"},
        {"home locator=JO41kz", "locator 'JO41kz': the subsquare is two letters A to X"},
        {"home locator=JO4", "locator 'JO4' is not a 2-, 4- or 6-character locator"},
        {"ho/me lat=1 lon=1",
         "station name 'ho/me' has more than letters, digits, '-', '_' and '.'"},
        {"lat=1 lon=1", "the line starts with 'lat=1', not a station name"},
        {"home lat=1 lon=1 mask=", "mask= has no points"},
        {"home lat=1 lon=1 mask=0:5,90", "mask point '90' is not azimuth:elevation"},
        {"home lat=1 lon=1 mask=0:5,400:3", "mask azimuth '400' is outside 0 to 360"},
        {"home lat=1 lon=1 mask=0:5,90:95", "mask elevation '95' is outside -90 to 90"},
        {"home lat=1 lon=1 mask=0:5,360:3", "mask azimuth '360' is given twice"},
        {"club lat=1 lon=1", "station 'club' is named twice"},
    };
    for (const auto& c : cases) {
        // Each faulty line comes third, after a good station and a comment, so the expected number
        // 3 shows that comment lines are counted. The leading club is also what makes the last row
        // a duplicate name.
        const StationsFile file = ParseStations(
            std::string("club locator=JO41\n# note\n") + c.line + "\n", "my/stations");
        EXPECT_EQ(file.error, std::string("my/stations:3: ") + c.error) << c.line;
        // One bad line discards the whole file, including the good station read before it.
        EXPECT_TRUE(file.stations.empty()) << c.line;
    }
    // A long or unprintable value is shortened in the message.
    const StationsFile wild =
        ParseStations("a lat=\x1b[2J" + std::string(100, 'x') + " lon=1", "s");
    // The escape byte becomes a question mark, so it cannot act on a terminal. The first 40
    // characters of the value are kept, 4 from the escape sequence and 36 of the x, and then the
    // dots follow.
    EXPECT_EQ(wild.error, "s:1: lat '?[2J" + std::string(36, 'x') + "...' is not a number");
}

TEST(StationsFile, LookedForUnderTheConfigurationFolder) {
    EXPECT_EQ(StationsFilePath("/cfg", "/home/ann"), "/cfg/tav/stations");
    EXPECT_EQ(StationsFilePath("", "/home/ann"), "/home/ann/.config/tav/stations");
    // A configuration folder counts only as an absolute path; a relative, empty or null one falls
    // back to .config under the home folder.
    EXPECT_EQ(StationsFilePath("relative", "/home/ann"), "/home/ann/.config/tav/stations");
    EXPECT_EQ(StationsFilePath(nullptr, "/home/ann"), "/home/ann/.config/tav/stations");
    // With neither folder known the path is empty, and a caller has to expect that.
    EXPECT_EQ(StationsFilePath(nullptr, nullptr), "");

    TempDir dir;
    const std::string path = (dir.path() / "stations").string();
    EXPECT_EQ(ReadStationsFile(path).error, path + ": not found");
    dir.WriteFile("stations", "home lat=51.9 lon=8.9\nbad lat=1\n");
    EXPECT_EQ(ReadStationsFile(path).error, path + ":2: lat= without lon=");
    dir.WriteFile("stations", "home lat=51.9 lon=8.9\n");
    EXPECT_EQ(ReadStationsFile(path).stations.size(), 1u);
}

}  // namespace
}  // namespace tav
