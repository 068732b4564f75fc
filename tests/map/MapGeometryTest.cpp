// The map's Earth: the footprint, circles and caps on the sphere, the Sun's zenith and lines
// cut at the date line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CivilCalendar.h"
#include "map/MapGeometry.h"
#include "sgp4/Frames.h"

namespace tav {
namespace {

TEST(MapGeometryTest, FootprintIsTheSphericalHorizonCircle) {
    const struct {
        double heightKm, halfAngleDeg;
    } cases[] = {{400.0, 19.78207}, {35786.0, 81.29951}, {0.0, 0.0}, {-10.0, 0.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(FootprintHalfAngleDeg(6378.137 + c.heightKm), c.halfAngleDeg, 1e-4)
            << c.heightKm;
    }
}

TEST(MapGeometryTest, CircleAroundStaysAtItsRadiusAnywhere) {
    const GeoPoint centres[] = {{8.9, 51.9}, {179.0, -10.0}, {-120.0, 85.0}, {0.0, -89.0}};
    for (const GeoPoint& centre : centres) {
        const std::vector<GeoPoint> circle = CircleAround(centre, 20.0, 90);
        ASSERT_EQ(circle.size(), 91u);
        EXPECT_DOUBLE_EQ(circle.front().lon, circle.back().lon);
        for (const GeoPoint& p : circle) {
            EXPECT_NEAR(CentralAngleDeg(centre, p), 20.0, 1e-9);
            EXPECT_GE(p.lon, -180.0);
            EXPECT_LE(p.lon, 180.0);
        }
    }
}

TEST(MapGeometryTest, SplitsLinesWhereTheyCrossTheDateLine) {
    // Eastward over 180, then back west: three pieces, each ending on the edge it reached.
    const std::vector<GeoPoint> line = {{170.0, 0.0}, {-170.0, 0.0}, {-175.0, 5.0}, {175.0, 5.0}};
    const auto pieces = SplitAtDateLine(line);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_DOUBLE_EQ(pieces[0].back().lon, 180.0);
    EXPECT_NEAR(pieces[0].back().lat, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(pieces[1].front().lon, -180.0);
    EXPECT_DOUBLE_EQ(pieces[1].back().lon, -180.0);
    EXPECT_DOUBLE_EQ(pieces[2].front().lon, 180.0);
    // The crossing lies on the great circle, a little poleward of the flat line.
    EXPECT_NEAR(pieces[1].back().lat, 5.02, 0.001);
    EXPECT_DOUBLE_EQ(pieces[1].back().lat, pieces[2].front().lat);
    for (const auto& piece : pieces) {
        for (std::size_t i = 1; i < piece.size(); ++i) {
            EXPECT_LE(std::abs(piece[i].lon - piece[i - 1].lon), 180.0);
        }
    }
    // A line that stays on one side is one piece, unchanged.
    const std::vector<GeoPoint> within = {{-10.0, 0.0}, {10.0, 5.0}, {170.0, 5.0}};
    const auto whole = SplitAtDateLine(within);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].size(), 3u);
    // A tilted crossing: the great circle from (160, 40) to (-160, 20) crosses at 32.62, north
    // of the straight line on the flat map.
    const auto tilted = SplitAtDateLine({{160.0, 40.0}, {-160.0, 20.0}});
    ASSERT_EQ(tilted.size(), 2u);
    EXPECT_NEAR(tilted[0].back().lat, 32.625, 0.001);
}

TEST(MapGeometryTest, CapsCoverTheirGroundOnTheFlatMap) {
    // Around the pole: one band over the whole map, up to the pole.
    const auto polar = CapOnMap({0.0, 90.0}, 10.0);
    ASSERT_EQ(polar.size(), 1u);
    EXPECT_DOUBLE_EQ(polar[0].front().lon, -180.0);
    EXPECT_DOUBLE_EQ(polar[0].front().lat, 90.0);
    EXPECT_NEAR(polar[0].back().lat, 80.0, 1e-9);
    // Over the date line: a piece at each edge of the map.
    EXPECT_EQ(CapOnMap({179.0, 0.0}, 5.0).size(), 2u);
    // Around Greenwich: one piece, 30 degrees each way.
    const auto middle = CapOnMap({0.0, 0.0}, 30.0);
    ASSERT_EQ(middle.size(), 1u);
    double west = 180.0, east = -180.0, top = -90.0;
    for (const GeoPoint& p : middle[0]) {
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
        top = std::max(top, p.lat);
    }
    EXPECT_DOUBLE_EQ(west, -30.0);
    EXPECT_DOUBLE_EQ(east, 30.0);
    EXPECT_NEAR(top, 30.0, 1e-9);
}

TEST(MapGeometryTest, SunStandsOverTheTropicAtTheSolstice) {
    // 21 June 2018 10:07 UTC: the Sun at 23.43 N, 28.65 E (before noon at Greenwich, and
    // the equation of time, which puts apparent noon at 12:01.5).
    const double jd = 14781.421527777778 + kDayNumberJulian;
    const GeoPoint sun = SubSolarPoint(jd);
    EXPECT_NEAR(sun.lat, 23.43, 0.05);
    EXPECT_NEAR(sun.lon, 28.65, 0.1);
}

TEST(MapGeometryTest, SubPointTurnsWithTheEarth) {
    const double jd = 2458150.0;
    const double theta = GreenwichSiderealAngle(jd) * 180.0 / M_PI;
    const GeoPoint p = SubPointOf({7000.0, 0.0, 0.0}, jd);
    EXPECT_NEAR(std::remainder(p.lon + theta, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(p.lat, 0.0, 1e-12);
    EXPECT_NEAR(SubPointOf({0.0, 0.0, 7000.0}, jd).lat, 90.0, 1e-12);
}

}  // namespace
}  // namespace tav
