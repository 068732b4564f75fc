/*
 * Draws each pass in a group shifted to its cell, so the drawing code works in the first cell's
 * coordinates throughout. In a cell the grid goes down first, then the track, then the title,
 * since later SVG elements cover earlier ones. The track's samples are mapped to points once;
 * ticks and events are then interpolated between those points rather than between sky angles,
 * which keeps them on the drawn line. Tick labels give way to event markers and to each other
 * through one shared list of taken points.
 */
#include "plot/SkyPlot.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr double kCentre = 200.0;
constexpr double kHorizon = 180.0;
constexpr double kPi = 3.14159265358979323846;
const char* const kTrack = "#d0021b";
const char* const kHorizonColour = "#00796b";
const char* const kGrid = "#c8ccd4";
const char* const kLabel = "#222222";

// The track's position at an instant, along the drawn line.
SvgPoint PositionAt(const std::vector<SvgPoint>& xy, const std::vector<SkyPoint>& points,
                    double time, SvgPoint& direction) {
    // Needs at least two points. The scan stops at the first segment whose end is not before the
    // time, or else at the last segment.
    std::size_t i = 1;
    while (i + 1 < points.size() && points[i].time < time) ++i;
    const SkyPoint& a = points[i - 1];
    const SkyPoint& b = points[i];
    const double span = b.time - a.time;
    // The clamp puts a time outside the samples on the nearest end of the track. With samples at 0
    // s and 30 s, time 12 gives f = 0.4. Two samples of equal time would divide by zero, so f = 0
    // takes the earlier one.
    const double f = span > 0.0 ? std::clamp((time - a.time) / span, 0.0, 1.0) : 0.0;
    direction = {xy[i].x - xy[i - 1].x, xy[i].y - xy[i - 1].y};
    return {xy[i - 1].x + f * direction.x, xy[i - 1].y + f * direction.y};
}

// A unit normal to the direction, turned away from the zenith so labels sit
// outside the track's curve.
SvgPoint OutwardNormal(SvgPoint at, SvgPoint direction) {
    const double length = std::hypot(direction.x, direction.y);
    // Two samples drawn on the same spot give no direction; straight up stands in, so nothing is
    // divided by a length near zero.
    SvgPoint normal =
        length > 1e-9 ? SvgPoint{-direction.y / length, direction.x / length} : SvgPoint{0.0, -1.0};
    // A negative product with the vector from the centre means that the normal points towards the
    // zenith.
    if (normal.x * (at.x - kCentre) + normal.y * (at.y - kCentre) < 0.0) {
        normal = {-normal.x, -normal.y};
    }
    return normal;
}

SvgFont LabelFont(SvgPoint normal, double size, bool bold) {
    SvgFont font;
    font.size = size;
    font.fill = kLabel;
    font.bold = bold;
    font.halo = true;
    // A normal within about 20 degrees of the vertical (sine 0.35) centres the text over the
    // point; otherwise the text runs away from the track on the side the normal points to.
    font.anchor = normal.x > 0.35 ? Anchor::Start : normal.x < -0.35 ? Anchor::End : Anchor::Middle;
    return font;
}

// Where a label's baseline starts, kept inside the cell: a pass that rises
// in the west would have its AOS label cut off at the left edge.
SvgPoint LabelAt(SvgPoint at, SvgPoint normal, double distance, const SvgFont& font,
                 const std::string& text) {
    // Roughly the width of sans-serif digits and capitals.
    const double width = (font.bold ? 0.7 : 0.62) * font.size * static_cast<double>(text.size());
    // The range for the anchor's x: 4 units in from each edge, less the part of the text that
    // reaches to that side. "AOS 12:34:56" in bold at size 11 is about 0.7 * 11 * 12 = 92.4 wide,
    // so anchored at its end it cannot sit left of 96.4. std::clamp needs low <= high, which holds
    // for text up to 392 wide.
    double low = 4.0, high = kSkyCell - 4.0;
    if (font.anchor == Anchor::Middle) {
        low += width / 2.0;
        high -= width / 2.0;
    } else if (font.anchor == Anchor::End) {
        low += width;
    } else {
        high -= width;
    }
    // The baseline lies a third of the size below the text's middle.
    return {std::clamp(at.x + distance * normal.x, low, high),
            std::clamp(at.y + distance * normal.y + font.size / 3.0, 12.0, kSkyCell - 10.0)};
}

bool Crowded(SvgPoint at, const std::vector<SvgPoint>& taken, double distance) {
    for (const SvgPoint& other : taken) {
        if (std::hypot(at.x - other.x, at.y - other.y) < distance) return true;
    }
    return false;
}

void DrawGrid(SvgDocument& svg) {
    const SvgStyle grid{kGrid, 1.0, "none"};
    // The radius falls evenly with elevation, so the circles for 60 and 30 degrees have radii 60
    // and 120.
    svg.Circle({kCentre, kCentre}, kHorizon / 3.0, grid);
    svg.Circle({kCentre, kCentre}, kHorizon * 2.0 / 3.0, grid);
    for (int azimuth = 0; azimuth < 360; azimuth += 30) {
        svg.Line({kCentre, kCentre}, SkyPosition(azimuth, 0.0), grid);
    }
    // Drawn after the spokes, so that it covers their outer ends.
    svg.Circle({kCentre, kCentre}, kHorizon, {kHorizonColour, 2.0, "none"});
    SvgFont small{9.0, "#6b7280", Anchor::Start, false};
    svg.Text({kCentre + 3.0, kCentre - kHorizon / 3.0 - 3.0}, "60\xc2\xb0", small);
    svg.Text({kCentre + 3.0, kCentre - kHorizon * 2.0 / 3.0 - 3.0}, "30\xc2\xb0", small);
    // Outside the horizon, where AOS and LOS markers never sit.
    SvgFont compass{12.0, kLabel, Anchor::Middle, true};
    svg.Text({kCentre, kCentre - kHorizon - 6.0}, "N", compass);
    svg.Text({kCentre, kCentre + kHorizon + 15.0}, "S", compass);
    svg.Text({kCentre + kHorizon + 10.0, kCentre + 4.0}, "E", compass);
    svg.Text({kCentre - kHorizon - 10.0, kCentre + 4.0}, "W", compass);
}

void DrawTitle(SvgDocument& svg, const SkyPass& pass, const PlotClock& clock) {
    SvgFont font{13.0, kLabel, Anchor::Start, true};
    svg.Text({6.0, 15.0}, pass.satellite, font);
    font.size = 11.0;
    font.bold = false;
    if (!pass.catalog.empty()) svg.Text({6.0, 30.0}, "#" + pass.catalog, font);
    svg.Text({6.0, 393.0}, "Times " + clock.name, font);
    font.anchor = Anchor::End;
    svg.Text({394.0, 15.0}, DateText(clock, pass.aos), font);
    svg.Text({394.0, 30.0}, pass.observer, font);
}

// Minutes between ticks: every minute unless that crowds the track.
int TickMinutes(double seconds) {
    // Takes the first step that cuts the pass into at most 20 parts: 15 minutes give step 1, 25
    // minutes step 2 (12.5 parts). Past 20 hours even 60 is too fine and 120 is used.
    for (int step : {1, 2, 5, 10, 15, 30, 60}) {
        if (seconds / (60.0 * step) <= 20.0) return step;
    }
    return 120;
}

void DrawTrack(SvgDocument& svg, const SkyPass& pass, const PlotClock& clock) {
    const std::vector<SkyPoint>& points = pass.points;
    std::vector<SvgPoint> xy;
    for (const SkyPoint& point : points) xy.push_back(SkyPosition(point.azimuth, point.elevation));
    svg.Polyline(xy, {kTrack, 2.0, "none"});
    // Redraws each run of neighbouring heavy points, [i, end), over the thin line. With flags 0 1
    // 1 1 0 1 the points 1 to 3 are drawn heavier; the lone point 5 has no heavy segment and is
    // skipped.
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i;
        while (end < points.size() && points[end].heavy) ++end;
        if (end - i >= 2) {
            svg.Polyline(std::vector<SvgPoint>(xy.begin() + static_cast<long>(i),
                                               xy.begin() + static_cast<long>(end)),
                         {kTrack, 5.0, "none"});
        }
        // On a point that is not heavy end equals i, and only i + 1 moves the loop on.
        i = std::max(end, i + 1);
    }
    // PositionAt reads a segment, so a track of fewer points gets neither ticks nor events.
    if (points.size() < 2) return;

    struct Event {
        double time;
        const char* name;
    };
    const Event events[] = {{pass.aos, "AOS"}, {pass.tca, "TCA"}, {pass.los, "LOS"}};
    // The events go in first: no tick label is then written close to one, and the markers below
    // find them at indices 0 to 2.
    std::vector<SvgPoint> taken;  // events and labelled ticks
    for (const Event& event : events) {
        SvgPoint direction;
        taken.push_back(PositionAt(xy, points, event.time, direction));
    }

    // Ticks are multiples of the step in Unix time, strictly between AOS and LOS. With AOS at 1000
    // s and a step of 60 s, floor(16.67) * 60 + 60 gives 1020 as the first.
    const long long step = 60LL * TickMinutes(pass.los - pass.aos);
    for (long long t = static_cast<long long>(std::floor(pass.aos / step)) * step + step;
         t < pass.los; t += step) {
        SvgPoint direction;
        const SvgPoint at = PositionAt(xy, points, static_cast<double>(t), direction);
        const SvgPoint normal = OutwardNormal(at, direction);
        svg.Line({at.x - 4.0 * normal.x, at.y - 4.0 * normal.y},
                 {at.x + 4.0 * normal.x, at.y + 4.0 * normal.y}, {kTrack, 1.5, "none"});
        // Low on the sky the minutes crowd together: the tick stays, the
        // time is written only where it has room.
        if (Crowded(at, taken, 22.0)) continue;
        taken.push_back(at);
        const std::string text = ClockText(clock, static_cast<double>(t), false);
        const SvgFont font = LabelFont(normal, 9.0, false);
        svg.Text(LabelAt(at, normal, 8.0, font, text), text, font);
    }

    // Drawn after the ticks, so that a marker covers a tick next to it.
    for (const SvgPoint& at : {taken[0], taken[1], taken[2]}) {
        svg.Circle(at, 4.5, {"none", 1.0, kTrack});
    }
    for (const Event& event : events) {
        SvgPoint direction;
        const SvgPoint at = PositionAt(xy, points, event.time, direction);
        const std::string text = std::string(event.name) + " " + ClockText(clock, event.time, true);
        // Outside the curve, unless the cell's edge would push the label back
        // over its marker: then on the inside.
        const SvgPoint normal = OutwardNormal(at, direction);
        SvgFont font = LabelFont(normal, 11.0, true);
        SvgPoint label = LabelAt(at, normal, 10.0, font, text);
        // How far the clamp in LabelAt pushed the label sideways. For a marker at x = 20 with
        // normal (-1, 0), the AOS label wants x = 10 but is held at 96.4, a shift of 86.4. Turned
        // inward it starts at x = 30 with no shift, so the inside wins. The inward label needs its
        // own font because the anchor changes sides with the normal.
        const double shift = std::fabs(label.x - (at.x + 10.0 * normal.x));
        const SvgPoint inward{-normal.x, -normal.y};
        const SvgFont inwardFont = LabelFont(inward, 11.0, true);
        const SvgPoint inwardLabel = LabelAt(at, inward, 10.0, inwardFont, text);
        if (shift > 2.0 && std::fabs(inwardLabel.x - (at.x + 10.0 * inward.x)) < shift) {
            font = inwardFont;
            label = inwardLabel;
        }
        // The maximum elevation goes on a line below TCA's: both in the cell.
        if (event.name[0] == 'T') label.y = std::min(label.y, kSkyCell - 23.0);
        svg.Text(label, text, font);
        if (event.name[0] == 'T') {
            SvgFont plain = font;
            plain.bold = false;
            svg.Text({label.x, label.y + 13.0}, "max " + Num(pass.maxElevation, 1) + "\xc2\xb0",
                     plain);
        }
    }
}

}  // namespace

SvgPoint SkyPosition(double azimuth, double elevation) {
    // At elevation 45 and azimuth 90, r is 90 and the point is (290, 200). The cosine is
    // subtracted because SVG's y grows downwards while north is up.
    const double r = kHorizon * (90.0 - std::clamp(elevation, 0.0, 90.0)) / 90.0;
    const double a = azimuth * kPi / 180.0;
    return {kCentre + r * std::sin(a), kCentre - r * std::cos(a)};
}

SvgDocument SkyPlots(const std::vector<SkyPass>& passes, const PlotClock& clock) {
    const int count = static_cast<int>(passes.size());
    // Fewer than three passes get only as many columns as they need, and rows round up: 4 passes
    // give 3 columns and 2 rows. An empty list still gets one cell.
    const int columns = std::clamp(count, 1, kSkyColumns);
    const int rows = std::max(1, (count + columns - 1) / columns);
    SvgDocument svg(columns * kSkyCell, rows * kSkyCell);
    svg.Rect(0, 0, svg.Width(), svg.Height(), {"none", 1.0, "#ffffff"});
    if (passes.empty()) {
        DrawGrid(svg);
        svg.Text({kCentre, 393.0}, "No pass to plot", {11.0, kLabel, Anchor::Middle, false});
        return svg;
    }
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: pass 4, counted from 0, lands in column 1 of row 1, shifted by
        // (400, 400).
        svg.BeginGroup((i % columns) * kSkyCell, (i / columns) * kSkyCell);
        DrawGrid(svg);
        DrawTrack(svg, passes[static_cast<std::size_t>(i)], clock);
        DrawTitle(svg, passes[static_cast<std::size_t>(i)], clock);
        svg.EndGroup();
    }
    return svg;
}

}  // namespace tav
