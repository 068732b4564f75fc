// The timeline: rows in the order of first AOS, bars where their times lie
// and shaded by maximum elevation, hours and dates in the listing's clock.
#include <gtest/gtest.h>

#include "Pictures.h"
#include "plot/Timeline.h"
#include "support/TempDir.h"

namespace tav {
namespace {

constexpr double kJan20 = 1516406400.0;  // 2018-01-20 00:00:00 UTC

// Pins the edges of the bands: a lower edge belongs to the band it opens, so 14.9 gives 0 but 15
// gives 1, and 59.9 gives 3 but 60 gives 4. Below the horizon stays in band 0, and 90 still falls
// in the top band.
TEST(TimelineTest, ShadeGrowsWithMaximumElevation) {
    struct Case {
        double elevation;
        int band;
    };
    const Case cases[] = {{-1, 0},   {0, 0},    {14.9, 0}, {15, 1},
                          {44.9, 2}, {59.9, 3}, {60, 4},   {90, 4}};
    for (const Case& c : cases) EXPECT_EQ(ShadeBand(c.elevation), c.band) << c.elevation;
}

// Checks the text of the SVG first, then renders it and samples single pixels at places computed
// from the same layout the drawing should follow.
TEST(TimelineTest, BarsLieInTheirRowsAtTheirTimes) {
    TempDir dir;
    const double hour = 3600.0;
    // Satellite 7 rises first, so it takes the first row though 3 comes first in the table.
    const std::vector<TimelineBar> bars = {
        {7, "SEVEN", kJan20 + 1 * hour, kJan20 + 1.5 * hour, 70.0},
        {3, "THREE & <3>", kJan20 + 2 * hour, kJan20 + 2.5 * hour, 20.0},
        {7, "SEVEN", kJan20 + 5 * hour, kJan20 + 5.2 * hour, 5.0},
    };
    PlotClock clock;
    // The clock moves only the wall time shown, by one hour; the bars and the window stay in UTC
    // seconds, so positions below count hours from kJan20.
    clock.toWall = [](long long seconds) { return seconds + 3600; };
    clock.name = "UTC+1";
    const SvgDocument svg = Timeline(bars, kJan20, kJan20 + 24 * hour, clock, "Title");
    const std::string file = svg.File();
    ASSERT_EQ(XmlProblem(file), "");
    // The window ends at 01:00 the next day on this clock: that midnight is marked.
    for (const char* text :
         {"2018-01-20", "2018-01-21", "THREE &amp; &lt;3&gt;", ">70<", "Hours in UTC+1"}) {
        EXPECT_NE(file.find(text), std::string::npos) << text;
    }
    const auto image = RenderSvg(file, dir.path());
    ASSERT_TRUE(image);
    // One pixel per SVG unit is what lets layout coordinates serve directly as pixel coordinates
    // below.
    EXPECT_EQ(image->width, svg.Width());
    // The length must equal the window given to Timeline, since the scale depends on it.
    const TimelineLayout layout = LayoutFor(24 * hour);
    auto x = [&](double hours) { return layout.left + hours * layout.pixelsPerHour; };
    auto y = [&](int row) { return layout.top + row * layout.rowHeight + 5.0; };
    struct Spot {
        double hours;
        int row;
        const char* colour;
    };
    // The first three spots lie inside bars of 70, 20 and 5 degrees, hence bands 4, 1 and 0. The
    // white ones lie at times when their row has no bar: 2.1 h belongs to row 1 and 1.1 h to row
    // 0, so a bar drawn in the wrong row fails twice.
    const Spot spots[] = {
        {1.1, 0, ShadeColour(4)}, {2.1, 1, ShadeColour(1)}, {5.1, 0, ShadeColour(0)},
        {2.1, 0, "#ffffff"},      {1.1, 1, "#ffffff"},      {3.6, 1, "#ffffff"},
    };
    for (const Spot& spot : spots) {
        EXPECT_TRUE(Near(image->At(static_cast<int>(x(spot.hours)), static_cast<int>(y(spot.row))),
                         Hex(spot.colour), 10))
            << spot.hours << " h, row " << spot.row;
    }
}

TEST(TimelineTest, VisiblePartsAreFramedInAmberWhenVisibilityIsKnown) {
    TempDir dir;
    const double hour = 3600.0;
    // Row 0 is seen in its second half only, row 1 not at all.
    TimelineBar seen{1, "SEEN", kJan20 + 1 * hour, kJan20 + 2 * hour, 50.0};
    // The visible part runs from 1.5 h to 2 h of a bar that starts at 1 h, so a frame wrongly put
    // around the whole bar would show at 1.25 h.
    seen.visible = true;
    seen.visibleStart = kJan20 + 1.5 * hour;
    seen.visibleEnd = kJan20 + 2 * hour;
    const std::vector<TimelineBar> bars = {seen,
                                           {2, "DARK", kJan20 + 3 * hour, kJan20 + 4 * hour, 50.0}};
    const TimelineLayout layout = LayoutFor(6 * hour);
    auto x = [&](double hours) {
        return static_cast<int>(layout.left + hours * layout.pixelsPerHour);
    };
    // Takes an offset from the row's top, so one helper can reach the strips above and below a bar
    // as well as its middle.
    auto y = [&](int row, double below) {
        return static_cast<int>(layout.top + row * layout.rowHeight + below);
    };
    const Rgb amber = Hex(kVisibleColour), shade = Hex(ShadeColour(ShadeBand(50.0)));
    // The same bars are drawn both ways: with known false, neither the legend nor the frame may
    // appear, even though the first bar still carries its visible times.
    for (const bool known : {true, false}) {
        const std::string file =
            Timeline(bars, kJan20, kJan20 + 6 * hour, PlotClock{}, "T", known).File();
        ASSERT_EQ(XmlProblem(file), "");
        EXPECT_EQ(file.find(">Visible<") != std::string::npos, known);
        const auto image = RenderSvg(file, dir.path());
        ASSERT_TRUE(image);
        struct Spot {
            double hours;
            int row;
            double below;  // the row's top
            Rgb colour;
        };
        const Rgb white = Hex("#ffffff");
        const Spot spots[] = {
            {1.75, 0, 1.5, known ? amber : white},   // above the visible half
            {1.75, 0, 16.5, known ? amber : white},  // below it
            {1.75, 0, 9.0, shade},                   // the bar keeps its shade
            {1.25, 0, 1.5, white},                   // the half not seen
            {3.2, 1, 1.5, white},
            {3.2, 1, 9.0, shade},
        };
        // The tolerance of 12 a channel absorbs small rendering differences; the message names the
        // pass of the loop and the spot, as both share one check.
        for (const Spot& spot : spots) {
            EXPECT_TRUE(Near(image->At(x(spot.hours), y(spot.row, spot.below)), spot.colour, 12))
                << (known ? "known " : "unknown ") << spot.hours << " h, row " << spot.row << " +"
                << spot.below;
        }
    }
}

TEST(TimelineTest, LongWindowsAreNarrowerPerHourAndAnEmptyOneSaysSo) {
    // Two days keep 40 pixels an hour, while 31 days drop to 20.
    EXPECT_EQ(LayoutFor(2 * 86400.0).pixelsPerHour, 40.0);
    EXPECT_EQ(LayoutFor(31 * 86400.0).pixelsPerHour, 20.0);
    const SvgDocument svg = Timeline({}, kJan20, kJan20 + 31 * 86400.0, PlotClock{}, "Month");
    EXPECT_EQ(XmlProblem(svg.File()), "");
    // At 20 pixels an hour, 31 days need 14880 units for the hours alone; margins may only add to
    // that, and having no bars must not shrink the chart.
    EXPECT_GE(svg.Width(), 31 * 24 * 20);
    EXPECT_NE(svg.File().find("No pass in the window"), std::string::npos);
}

}  // namespace
}  // namespace tav
