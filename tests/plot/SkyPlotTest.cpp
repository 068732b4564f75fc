// The sky plot's geometry, checked where it matters: in the pixels rsvg-convert
// renders from it.
#include <gtest/gtest.h>

#include <cmath>

#include "Pictures.h"
#include "plot/SkyPlot.h"
#include "support/TempDir.h"

namespace tav {
namespace {

const Rgb kTrack = Hex("#d0021b");
const Rgb kHorizon = Hex("#00796b");
const Rgb kWhite = Hex("#ffffff");
constexpr double kJan20 = 1516406400.0;  // 2018-01-20 00:00:00 UTC

// Rises at azimuth 300, culminates at 60 degrees in azimuth 30 five minutes
// later and sets at 120: a point every 10 s.
SkyPass ArcPass(bool heavy = false) {
    SkyPass pass;
    // The markup characters in the name are there to show that it gets escaped on its way into the
    // SVG.
    pass.satellite = "ARC <1> & \"2\"";
    pass.catalog = "99999";
    pass.observer = "JO41kv";
    pass.aos = kJan20;
    pass.tca = kJan20 + 300.0;
    pass.los = kJan20 + 600.0;
    pass.maxElevation = 60.0;
    for (int t = 0; t <= 600; t += 10) {
        // Azimuth grows by 0.3 degrees a second: 390 at t = 300 wraps to 30, and 480 at t = 600
        // wraps to 120. The elevation is half a sine wave, 0 at both ends and 60 in the middle.
        const double azimuth = std::fmod(300.0 + 0.3 * t, 360.0);
        const double elevation = 60.0 * std::sin(3.14159265358979 * t / 600.0);
        pass.points.push_back({kJan20 + t, azimuth, elevation, heavy});
    }
    return pass;
}

// Counts the pixels close to the track colour. For arcs of the same shape the count grows with the
// width of the line.
int TrackPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += Near(image.At(x, y), kTrack, 40);
    }
    return count;
}

TEST(SkyPlotTest, PositionFollowsAzimuthAndElevation) {
    struct Case {
        double azimuth, elevation, x, y;
    };
    // The zenith is at (200, 200) and the horizon at radius 180, with the radius shrinking evenly
    // as elevation rises: azimuth 180 at 45 degrees gives radius 90, so (200, 290). Elevations
    // outside 0 to 90 are clamped, so -3 lands on the horizon and 95 in the centre.
    const Case cases[] = {
        {0, 90, 200, 200},  {0, 0, 200, 20},      {90, 0, 380, 200}, {180, 45, 200, 290},
        {270, 30, 80, 200}, {45, 0, 327.3, 72.7}, {0, -3, 200, 20},  {123, 95, 200, 200},
    };
    for (const Case& c : cases) {
        const SvgPoint at = SkyPosition(c.azimuth, c.elevation);
        EXPECT_NEAR(at.x, c.x, 0.05) << c.azimuth << " " << c.elevation;
        EXPECT_NEAR(at.y, c.y, 0.05) << c.azimuth << " " << c.elevation;
    }
}

TEST(SkyPlotTest, RenderedPlotShowsTrackHorizonAndBackground) {
    TempDir dir;
    const SvgDocument svg = SkyPlots({ArcPass()}, PlotClock{});
    const std::string file = svg.File();
    // Stops here if the text isn't well-formed, since rendering it would then say nothing about
    // the geometry.
    ASSERT_EQ(XmlProblem(file), "");
    EXPECT_NE(file.find("width=\"400\" height=\"400\" viewBox=\"0 0 400 400\""), std::string::npos);
    for (const char* text :
         {"AOS 00:00:00", "TCA 00:05:00", "LOS 00:10:00", "max 60.0\xc2\xb0", ">00:03<",
          "ARC &lt;1&gt; &amp; &quot;2&quot;", "#99999", "2018-01-20", "JO41kv", "Times UTC"}) {
        EXPECT_NE(file.find(text), std::string::npos) << text;
    }
    const auto image = RenderSvg(file, dir.path());
    ASSERT_TRUE(image) << "rsvg-convert failed";
    ASSERT_EQ(image->width, 400);
    ASSERT_EQ(image->height, 400);

    // The middle of ArcPass: elevation 60 gives radius 60, and azimuth 30 puts the point at about
    // (230, 148).
    const SvgPoint tca = SkyPosition(30.0, 60.0);
    EXPECT_TRUE(image->FoundNear(tca.x, tca.y, kTrack, 1)) << "TCA";
    const SvgPoint aos = SkyPosition(300.0, 0.0), los = SkyPosition(120.0, 0.0);
    EXPECT_TRUE(image->FoundNear(aos.x, aos.y, kTrack, 2)) << "AOS";
    EXPECT_TRUE(image->FoundNear(los.x, los.y, kTrack, 2)) << "LOS";
    // Between spokes and rings, away from the track: nothing drawn.
    for (const SvgPoint at : {SkyPosition(255.0, 45.0), SkyPosition(165.0, 45.0)}) {
        EXPECT_TRUE(Near(image->At(static_cast<int>(at.x), static_cast<int>(at.y)), kWhite, 8));
    }
    // The horizon at radius 180 and nowhere near 170 or 190.
    for (double azimuth : {15.0, 75.0, 195.0, 255.0}) {
        const double a = azimuth * 3.14159265358979 / 180.0;
        for (double r : {170.0, 180.0, 190.0}) {
            // Azimuth runs clockwise from the top and y grows downwards, hence sine for x and
            // minus cosine for y. With a search radius of 1, the three radii, 10 units apart,
            // can't pick up each other's pixels.
            const bool found =
                image->FoundNear(200 + r * std::sin(a), 200 - r * std::cos(a), kHorizon, 1, 30);
            EXPECT_EQ(found, r == 180.0) << "azimuth " << azimuth << " radius " << r;
        }
    }
}

TEST(SkyPlotTest, FurtherPlotsFillCellsAndHeavyPartsAreWider) {
    TempDir dir;
    // Cells are 400 units square and three go in a row, so four passes need 1200 by 800 and the
    // fourth starts the second row at (0, 400).
    const auto grid = RenderSvg(
        SkyPlots({ArcPass(), ArcPass(), ArcPass(), ArcPass()}, PlotClock{}).File(), dir.path());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->width, 1200);
    ASSERT_EQ(grid->height, 800);
    const SvgPoint tca = SkyPosition(30.0, 60.0);
    for (const SvgPoint cell : {SvgPoint{0, 0}, {400, 0}, {800, 0}, {0, 400}}) {
        EXPECT_TRUE(grid->FoundNear(cell.x + tca.x, cell.y + tca.y, kTrack, 1)) << cell.x;
    }
    // The fourth plot leaves the last cell empty.
    EXPECT_FALSE(grid->FoundNear(400 + tca.x, 400 + tca.y, kTrack, 6));

    // Both renders use the same file names in dir; that works because RenderSvg returns the pixels
    // in memory before the next call replaces the files.
    const auto plain = RenderSvg(SkyPlots({ArcPass(false)}, PlotClock{}).File(), dir.path());
    const auto heavy = RenderSvg(SkyPlots({ArcPass(true)}, PlotClock{}).File(), dir.path());
    ASSERT_TRUE(plain && heavy);
    // Only the heavy flag differs between the two arcs, so the extra pixels come from the wider
    // line; at least half as many again are required.
    EXPECT_GT(TrackPixels(*heavy), TrackPixels(*plain) * 3 / 2);
}

TEST(SkyPlotTest, NoPassGivesOneCellSayingSo) {
    // An empty list must still give a well-formed picture of full cell size, not one of zero size.
    const std::string file = SkyPlots({}, PlotClock{}).File();
    EXPECT_EQ(XmlProblem(file), "");
    EXPECT_NE(file.find("width=\"400\" height=\"400\""), std::string::npos);
    EXPECT_NE(file.find("No pass to plot"), std::string::npos);
}

}  // namespace
}  // namespace tav
