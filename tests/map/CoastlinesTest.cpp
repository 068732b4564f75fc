// The coastlines reader on small files, and the file the programs carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CarriedCoastlines.h"
#include "map/Coastlines.h"

namespace tav {
namespace {

TEST(CoastlinesTest, ReadsEachKindOfRecordInHundredths) {
    // Line ends are mixed, CR LF and bare LF, and both have to be read. -18050 becomes -180.5 and
    // 36000 becomes 360.0: longitudes beyond 180 are kept as written, not wrapped.
    const CoastlineRead read = ReadCoastlines(
        "# a comment\r\nL 3\r\n100 200\r\n-18050 -9000\r\n36000 0\r\nB 2\n0 0\n1 1\nW 3\n0 0\n5 "
        "0\n0 5\n");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.coastlines.shapes.size(), 3u);
    const MapShape& land = read.coastlines.shapes[0];
    EXPECT_EQ(land.kind, ShapeKind::Land);
    ASSERT_EQ(land.points.size(), 3u);
    EXPECT_DOUBLE_EQ(land.points[0].lon, 1.0);
    EXPECT_DOUBLE_EQ(land.points[0].lat, 2.0);
    EXPECT_DOUBLE_EQ(land.points[1].lon, -180.5);
    EXPECT_DOUBLE_EQ(land.points[1].lat, -90.0);
    EXPECT_DOUBLE_EQ(land.points[2].lon, 360.0);
    EXPECT_EQ(read.coastlines.shapes[1].kind, ShapeKind::Border);
    EXPECT_EQ(read.coastlines.shapes[2].kind, ShapeKind::Water);
}

TEST(CoastlinesTest, RefusesBrokenFilesSayingTheLine) {
    const struct {
        const char* bytes;
        const char* error;
    } cases[] = {
        {"", "line 0: no shore in the file"},
        {"# only a comment\n", "line 1: no shore in the file"},
        {"X 3\n", "line 1: expected \"L n\", \"W n\" or \"B n\""},
        {"L three\n", "line 1: expected \"L n\", \"W n\" or \"B n\""},
        {"L 2\n0 0\n1 1\n", "line 1: a record of 2 points"},
        {"B 1\n0 0\n", "line 1: a record of 1 points"},
        {"L 999999999\n", "line 1: a record of 999999999 points"},
        {"L -3\n", "line 1: a record of -3 points"},
        {"L 3\n0 0\n1 1\n", "line 3: the file ends inside a record"},
        {"L 3\n0 0\n1,1\n2 2\n", "line 3: expected \"LON LAT\" in hundredths of a degree"},
        {"L 3\n0 0\n1 1 1\n2 2\n", "line 3: expected \"LON LAT\" in hundredths of a degree"},
        {"L 3\n0 0\n1 9001\n2 2\n", "line 3: a point off the Earth"},
        {"L 3\n0 0\n54001 0\n2 2\n", "line 3: a point off the Earth"},
    };
    for (const auto& c : cases) {
        const CoastlineRead read = ReadCoastlines(c.bytes);
        EXPECT_FALSE(read.ok) << c.bytes;
        EXPECT_EQ(read.error, c.error) << c.bytes;
    }
}

TEST(CoastlinesTest, RefusesAFileLargerThanTheCapBeforeReadingIt) {
    // One byte over the cap, and all of it a single comment line. Were it parsed, the error would
    // be the missing shore with a line number, so the text below shows that the size is checked
    // first.
    const std::string huge(kCoastlineMaxBytes + 1, '#');
    const CoastlineRead read = ReadCoastlines(huge);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "larger than 4 MB");
}

// The carried file is small, reads whole, and holds the continents as land polygons: the
// largest reach as far as the real ones do.
TEST(CoastlinesTest, CarriedFileHoldsTheWorld) {
    const std::string bytes = CarriedCoastlineBytes();
    EXPECT_GT(bytes.size(), 50'000u);
    EXPECT_LT(bytes.size(), 400'000u);
    const CoastlineRead read = ReadCoastlines(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    int land = 0, water = 0, borders = 0;
    // Each starts at the opposite end of the range, so the first land point replaces both.
    double south = 90.0, north = -90.0;
    for (const MapShape& shape : read.coastlines.shapes) {
        land += shape.kind == ShapeKind::Land;
        water += shape.kind == ShapeKind::Water;
        borders += shape.kind == ShapeKind::Border;
        for (const GeoPoint& p : shape.points) {
            // Only land counts for the reach; water and borders must not stand in for missing
            // continents.
            if (shape.kind != ShapeKind::Land) continue;
            south = std::min(south, p.lat);
            north = std::max(north, p.lat);
        }
    }
    EXPECT_GT(land, 100);
    EXPECT_GT(water, 10);
    EXPECT_GT(borders, 100);
    // Exact comparison works because -9000 hundredths is a whole number of degrees.
    EXPECT_EQ(south, -90.0);  // Antarctica closed along the pole
    EXPECT_GT(north, 83.0);   // Greenland's north coast
}

}  // namespace
}  // namespace tav
