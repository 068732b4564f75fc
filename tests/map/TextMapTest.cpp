// The terminal map: coastlines in braille or ASCII, the markers at their cells, the footprint
// and track over the coast, and the date line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "CarriedCoastlines.h"
#include "map/TextMap.h"

namespace tav {
namespace {

// One square island: land from 0 to 10 E, 0 to 10 N.
Coastlines Island() { return ReadCoastlines("L 4\n0 0\n1000 0\n1000 1000\n0 1000\n").coastlines; }

using Grid = std::vector<std::vector<TextMapCell>>;

int CountLayer(const Grid& grid, TextMapLayer layer) {
    int count = 0;
    for (const auto& row : grid) {
        for (const TextMapCell& cell : row) count += cell.layer == layer;
    }
    return count;
}

TEST(TextMapTest, MarkersStandAtTheCellsOfTheirCoordinates) {
    TextMapScene scene;
    scene.station = {8.9, 51.9};
    scene.satellite = GeoPoint{-74.0, 40.7};
    scene.footprintDeg = 20.0;
    for (const TextMapStyle style : {TextMapStyle::Braille, TextMapStyle::Ascii}) {
        const Grid grid = DrawTextMap(CarriedCoastlines(), scene, 72, 36, style);
        ASSERT_EQ(grid.size(), 36u);
        ASSERT_EQ(grid[0].size(), 72u);
        // 5 degrees a column and a row: 8.9 E is column 37, 51.9 N row 7.
        EXPECT_EQ(grid[7][37].glyph, "S");
        EXPECT_EQ(grid[7][37].layer, TextMapLayer::Station);
        EXPECT_EQ(grid[9][21].glyph, "@");  // 74 W, 40.7 N
        EXPECT_EQ(CountLayer(grid, TextMapLayer::Station), 1);
        EXPECT_EQ(CountLayer(grid, TextMapLayer::Satellite), 1);
        EXPECT_GT(CountLayer(grid, TextMapLayer::Coast), 200);
        EXPECT_GT(CountLayer(grid, TextMapLayer::Footprint), 10);
        // Antarctica's closing down the date line and along the pole is no shore.
        EXPECT_EQ(grid[35][0].layer, TextMapLayer::Empty);
        EXPECT_EQ(grid[35][71].layer, TextMapLayer::Empty);
    }
    const TextMapPlace place = TextMapCellOf({180.0, -90.0}, 72, 36);
    EXPECT_EQ(place.column, 0);  // 180 is -180: the left edge
    EXPECT_EQ(place.row, 35);
}

TEST(TextMapTest, BrailleDotsAndAsciiGlyphsDrawTheShore) {
    TextMapScene scene;
    scene.station = {-170.0, -80.0};
    // 360 x 180 cells: a cell a degree, a braille dot half a degree across and a quarter down.
    const Grid braille = DrawTextMap(Island(), scene, 360, 180, TextMapStyle::Braille);
    // The island's south-west corner (0 E, 0 N) is the top-left dot of the cell at column 180,
    // row 90, with the dots of the south shore east of it and the west shore above.
    const TextMapCell& corner = braille[90][180];
    EXPECT_EQ(corner.layer, TextMapLayer::Coast);
    EXPECT_EQ(corner.glyph, "\xe2\xa0\x89");            // U+2809: dots 1 and 4, the shore's top row
    EXPECT_EQ(braille[85][180].glyph, "\xe2\xa1\x87");  // U+2847: the west shore's left column
    EXPECT_EQ(braille[85][185].glyph, " ");             // inside the island
    const Grid ascii = DrawTextMap(Island(), scene, 360, 180, TextMapStyle::Ascii);
    EXPECT_EQ(ascii[90][180].glyph, ".");
    for (const auto& row : ascii) {
        for (const TextMapCell& cell : row) {
            ASSERT_EQ(cell.glyph.size(), 1u);
            EXPECT_LT(static_cast<unsigned char>(cell.glyph[0]), 0x80);
        }
    }
}

TEST(TextMapTest, TrackOverTheDateLineStaysAtTheEdges) {
    TextMapScene scene;
    scene.station = {0.0, -80.0};
    for (double lon = 150.0; lon <= 210.0; lon += 2.0) {
        scene.track.push_back({lon > 180.0 ? lon - 360.0 : lon, 10.0});
    }
    const Grid grid = DrawTextMap(Coastlines{}, scene, 80, 20, TextMapStyle::Ascii);
    const std::vector<TextMapCell>& row = grid[TextMapCellOf({0.0, 10.0}, 80, 20).row];
    for (int column = 0; column < 80; ++column) {
        // 4.5 degrees a column: 150 E falls in column 73, 150 W in column 6.
        const bool near = column <= 6 || column >= 73;
        EXPECT_EQ(row[static_cast<std::size_t>(column)].layer,
                  near ? TextMapLayer::Track : TextMapLayer::Empty)
            << column;
    }
}

TEST(TextMapTest, NoGridForNoCellsOrTooMany) {
    const TextMapScene scene;
    for (const auto& [columns, rows] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {1001, 10}}) {
        EXPECT_TRUE(DrawTextMap(Island(), scene, columns, rows, TextMapStyle::Braille).empty())
            << columns << " x " << rows;
    }
    EXPECT_EQ(DrawTextMap(Island(), scene, 1, 1, TextMapStyle::Braille).size(), 1u);
}

}  // namespace
}  // namespace tav
