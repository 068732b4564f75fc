// The panels of the screen: the map without its coastlines file (the station, the satellite and
// its track still drawn, no shores, and the caption saying why), and the help beside the plot.

#include <gtest/gtest.h>

#include "track/MapPanel.h"
#include "track/TrackScreen.h"

namespace tav {
namespace {

TEST(TrackMapPanel, WithoutCoastlinesTheMapSaysSoAndKeepsItsMarkers) {
    ScreenInput in;
    in.mapNote = "no share/tav/coastlines.txt beside the program";
    in.map.station = {8.9, 51.9};
    in.map.satellite = GeoPoint{-60.0, -20.0};
    in.map.footprintDeg = 20.0;
    for (int i = 0; i <= 30; ++i) in.map.track.push_back({-60.0 + 3.0 * i, -20.0 + 1.5 * i});
    const Canvas canvas = DrawTrackScreen(in, 120, 40, true);
    const ScreenBox box = *LayoutOf(120, 40, false).map;
    const TextMapPlace station = TextMapCellOf(in.map.station, box.cols, box.rows);
    const TextMapPlace satellite = TextMapCellOf(*in.map.satellite, box.cols, box.rows);
    EXPECT_EQ(canvas.At(box.top + station.row, box.left + station.column).glyph, "S");
    EXPECT_EQ(canvas.At(box.top + satellite.row, box.left + satellite.column).glyph, "@");
    EXPECT_EQ(canvas.RowText(box.top + box.rows).substr(box.left),
              "Map without shores: " + in.mapNote);
    // The footprint and the track are there, and nothing else: no shore is drawn.
    int dotted = 0;
    for (int r = box.top; r < box.top + box.rows; ++r)
        for (int c = box.left; c < box.left + box.cols; ++c)
            dotted += canvas.At(r, c).glyph != " " ? 1 : 0;
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, box.cols * box.rows / 4);
}

// The help stands in the left panel; on the smallest screen no line may run into its edge,
// where the sky plot cuts it off.
TEST(TrackMapPanel, TheHelpFitsTheLeftPanelOfTheSmallestScreen) {
    ScreenInput in;
    in.help = true;
    const Canvas canvas = DrawTrackScreen(in, 80, 24, true);
    const int width = LayoutOf(80, 24, false).leftWidth;
    std::string help;
    for (int row = 3; row < 24 - 4; ++row) {
        EXPECT_EQ(canvas.At(row, width - 1).glyph, " ") << canvas.RowText(row);
        help += canvas.RowText(row).substr(0, static_cast<std::size_t>(width)) + "\n";
    }
    for (const char* key : {"el -/+", "passband", "centre", "sky plot's place", "any key: back"})
        EXPECT_NE(help.find(key), std::string::npos) << key << "\n" << help;
}

}  // namespace
}  // namespace tav
