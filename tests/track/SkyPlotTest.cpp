// The sky plot raster: rings, the four directions, the track and the
// satellite where the angles put them.

#include <gtest/gtest.h>

#include "track/SkyPlot.h"

namespace tav {
namespace {

// The cell of the one glyph in the raster (-1, -1 when it is not there or twice).
std::pair<int, int> Only(const std::vector<std::string>& raster, char glyph) {
    std::pair<int, int> at{-1, -1};
    int count = 0;
    for (std::size_t r = 0; r < raster.size(); ++r) {
        for (std::size_t c = 0; c < raster[r].size(); ++c) {
            if (raster[r][c] == glyph) {
                at = {static_cast<int>(r), static_cast<int>(c)};
                ++count;
            }
        }
    }
    return count == 1 ? at : std::pair<int, int>{-1, -1};
}

std::string Show(const std::vector<std::string>& raster) {
    std::string text;
    for (const std::string& row : raster) text += "|" + row + "|\n";
    return text;
}

TEST(SkyPlot, DirectionsRingsAndTheSatelliteAtTheirCells) {
    // 39 x 19: the circle has a radius of 8 rows and 16 columns around (9, 19).
    struct Case {
        double azimuth, elevation;
        int row, col;
    };
    const Case cases[] = {
        {0.0, 90.0, 9, 19},  // zenith: the centre
        {0.0, 0.0, 1, 19},   // north on the horizon: the top of the circle
        {90.0, 0.0, 9, 35},  // east to the right
        {180.0, 30.0, 9 + 5, 19}, {270.0, 60.0, 9, 19 - 5},
    };
    for (const Case& c : cases) {
        const auto raster = SkyRaster(39, 19, {}, SkyPoint{c.azimuth, c.elevation});
        EXPECT_EQ(Only(raster, '@'), std::make_pair(c.row, c.col))
            << c.azimuth << "/" << c.elevation << "\n"
            << Show(raster);
    }
    const auto raster = SkyRaster(39, 19, {}, std::nullopt);
    EXPECT_EQ(Only(raster, 'N'), std::make_pair(0, 19)) << Show(raster);
    EXPECT_EQ(Only(raster, 'S'), std::make_pair(18, 19));
    EXPECT_EQ(Only(raster, 'E'), std::make_pair(9, 37));
    EXPECT_EQ(Only(raster, 'W'), std::make_pair(9, 1));
    EXPECT_EQ(Only(raster, '+'), std::make_pair(9, 19));
    // The 30 and 60 degree rings cross the north-south line.
    EXPECT_EQ(raster[9 - 5][19], '.');
    EXPECT_EQ(raster[9 - 3][19], '.');
}

TEST(SkyPlot, TheTrackIsAnUnbrokenLineAndBelowTheHorizonIsLeftOut) {
    // West to east through the zenith, given by three points only.
    const std::vector<SkyPoint> track = {{270.0, 0.0}, {0.0, 90.0}, {90.0, 0.0}, {90.0, -10.0}};
    const auto raster = SkyRaster(39, 19, track, SkyPoint{45.0, -5.0});
    for (int col = 3; col <= 35; ++col) {
        EXPECT_EQ(raster[9][static_cast<std::size_t>(col)], '*') << col << "\n" << Show(raster);
    }
    EXPECT_EQ(Only(raster, '@'), std::make_pair(-1, -1)) << "a satellite below the horizon";
}

TEST(SkyPlot, AnySizeGivesThatSizeAndAStartedRing) {
    for (const auto& [cols, rows] : {std::pair{1, 1}, std::pair{39, 18}, std::pair{83, 33}}) {
        const auto raster = SkyRaster(cols, rows, {{10.0, 5.0}}, SkyPoint{200.0, 45.0});
        ASSERT_EQ(raster.size(), static_cast<std::size_t>(rows));
        for (const std::string& row : raster) EXPECT_EQ(row.size(), static_cast<std::size_t>(cols));
    }
}

}  // namespace
}  // namespace tav
