/*
 * Draws satellite passes as polar sky charts, one square cell per pass, with the zenith at the
 * centre and the horizon as the outer circle. SkyPosition maps azimuth and elevation to cell
 * coordinates for the grid, the horizon mask and the track. Each drawing step also registers what
 * it drew in the cell's LabelSpace. DrawTrack comes last because it searches that space for free
 * places for its event and time labels, so whatever labels must avoid has to be registered by
 * then.
 */
#include "plot/SkyPlot.h"

#include <algorithm>
#include <cmath>

#include "plot/LabelPlacement.h"

namespace tav {

namespace {

// Centre and horizon radius in one cell's own coordinates; the circle reaches from 20 to 380 on
// both axes.
constexpr double kCentre = 200.0;
constexpr double kHorizon = 180.0;
constexpr double kPi = 3.14159265358979323846;
const char* const kTrack = "#d0021b";
const char* const kHorizonColour = "#00796b";
const char* const kGrid = "#c8ccd4";
const char* const kLabel = "#222222";
constexpr double kMargin = 3.0;  // labels stay that far inside the cell

// The track's position at an instant, along the drawn line.
SvgPoint PositionAt(const std::vector<SvgPoint>& xy, const std::vector<SkyPoint>& points,
                    double time, SvgPoint& direction) {
    // Needs at least two points, in order of time. The search stops at the last segment, and f is
    // clamped, so a time outside the track gives its first or last point. With points at 0, 10 and
    // 20, time 15 picks the second segment and f = 0.5. The direction handed back is that
    // segment's whole vector, not a unit one.
    std::size_t i = 1;
    while (i + 1 < points.size() && points[i].time < time) ++i;
    const SkyPoint& a = points[i - 1];
    const SkyPoint& b = points[i];
    const double span = b.time - a.time;
    const double f = span > 0.0 ? std::clamp((time - a.time) / span, 0.0, 1.0) : 0.0;
    direction = {xy[i].x - xy[i - 1].x, xy[i].y - xy[i - 1].y};
    return {xy[i - 1].x + f * direction.x, xy[i - 1].y + f * direction.y};
}

// A unit normal to the direction, turned away from the zenith so labels sit
// outside the track's curve.
SvgPoint OutwardNormal(SvgPoint at, SvgPoint direction) {
    const double length = std::hypot(direction.x, direction.y);
    // A quarter turn of the direction. Where two points coincide there is no direction, and
    // straight up stands in, y growing downwards.
    SvgPoint normal =
        length > 1e-9 ? SvgPoint{-direction.y / length, direction.x / length} : SvgPoint{0.0, -1.0};
    // A negative dot product with the vector from the centre means the normal points inwards, so
    // it is reversed.
    if (normal.x * (at.x - kCentre) + normal.y * (at.y - kCentre) < 0.0) {
        normal = {-normal.x, -normal.y};
    }
    return normal;
}

// The box a line of text covers, from where it is written.
LabelBox TextBox(SvgPoint at, const std::string& text, const SvgFont& font) {
    const double width = TextWidth(text, font.size, font.bold);
    const double left = font.anchor == Anchor::Start    ? at.x
                        : font.anchor == Anchor::Middle ? at.x - width / 2.0
                                                        : at.x - width;
    // The point given is the baseline, so the box reaches further above it than below.
    return {left, at.y - kAscent * font.size, left + width, at.y + kDescent * font.size};
}

// Text that labels must leave readable.
void Fixed(SvgDocument& svg, LabelSpace& space, SvgPoint at, const std::string& text,
           const SvgFont& font) {
    svg.Text(at, text, font);
    // The box goes in without padding, since Overlap already widens the candidate it tests.
    space.AddBox(TextBox(at, text, font));
}

bool Crowded(SvgPoint at, const std::vector<SvgPoint>& taken, double distance) {
    for (const SvgPoint& other : taken) {
        if (std::hypot(at.x - other.x, at.y - other.y) < distance) return true;
    }
    return false;
}

// Lines of a label, written centred in the box the search chose, line by line
// 13 units apart.
struct LabelLine {
    std::string text;
    SvgFont font;
};
constexpr double kLineStep = 13.0;

// Needs at least one line, as front() and back() are read. Two lines of size 11 take 8.36 + 13 +
// 2.42 = 23.78.
double LinesHeight(const std::vector<LabelLine>& lines) {
    return kAscent * lines.front().font.size + kLineStep * static_cast<double>(lines.size() - 1) +
           kDescent * lines.back().font.size;
}

double LinesWidth(const std::vector<LabelLine>& lines) {
    double width = 0.0;
    for (const LabelLine& line : lines) {
        width = std::max(width, TextWidth(line.text, line.font.size, line.font.bold));
    }
    return width;
}

// The lines are taken by value because their anchor is changed here. The first baseline lies one
// ascent below the box's top, matching LinesHeight.
void WriteLines(SvgDocument& svg, const LabelBox& box, std::vector<LabelLine> lines) {
    double baseline = box.top + kAscent * lines.front().font.size;
    for (LabelLine& line : lines) {
        line.font.anchor = Anchor::Middle;
        svg.Text({(box.left + box.right) / 2.0, baseline}, line.text, line.font);
        baseline += kLineStep;
    }
}

SvgFont LabelFont(double size, bool bold) {
    SvgFont font;
    font.size = size;
    font.fill = kLabel;
    font.bold = bold;
    font.halo = true;
    return font;
}

// A vector of almost no length gives straight up, so Place still gets a unit direction to score
// against.
SvgPoint Unit(SvgPoint v) {
    const double length = std::hypot(v.x, v.y);
    return length > 1e-9 ? SvgPoint{v.x / length, v.y / length} : SvgPoint{0.0, -1.0};
}

void DrawGrid(SvgDocument& svg, LabelSpace& space) {
    const SvgStyle grid{kGrid, 1.0, "none"};
    // Radius falls evenly with elevation, so a third of the horizon radius is 60 degrees and two
    // thirds is 30, as the texts below say. The circles and spokes are not registered: labels may
    // cross the grid but not its texts.
    svg.Circle({kCentre, kCentre}, kHorizon / 3.0, grid);
    svg.Circle({kCentre, kCentre}, kHorizon * 2.0 / 3.0, grid);
    for (int azimuth = 0; azimuth < 360; azimuth += 30) {
        svg.Line({kCentre, kCentre}, SkyPosition(azimuth, 0.0), grid);
    }
    svg.Circle({kCentre, kCentre}, kHorizon, {kHorizonColour, 2.0, "none"});
    SvgFont small{9.0, "#6b7280", Anchor::Start, false};
    Fixed(svg, space, {kCentre + 3.0, kCentre - kHorizon / 3.0 - 3.0}, "60\xc2\xb0", small);
    Fixed(svg, space, {kCentre + 3.0, kCentre - kHorizon * 2.0 / 3.0 - 3.0}, "30\xc2\xb0", small);
    SvgFont compass{12.0, kLabel, Anchor::Middle, true};
    Fixed(svg, space, {kCentre, kCentre - kHorizon - 6.0}, "N", compass);
    Fixed(svg, space, {kCentre, kCentre + kHorizon + 15.0}, "S", compass);
    Fixed(svg, space, {kCentre + kHorizon + 10.0, kCentre + 4.0}, "E", compass);
    Fixed(svg, space, {kCentre - kHorizon - 10.0, kCentre + 4.0}, "W", compass);
}

// The horizon mask: a closed line of its elevation round the sky, the sky behind it shaded.
void DrawHorizon(SvgDocument& svg, LabelSpace& space, const SkyPass& pass) {
    if (pass.horizon.empty()) return;
    const double step = 360.0 / static_cast<double>(pass.horizon.size());
    std::vector<SvgPoint> line;
    for (std::size_t i = 0; i <= pass.horizon.size(); ++i) {
        // The entries are spread evenly from north. The loop runs one step past the last and the
        // modulo takes the first again, which closes the line: with 4 entries the points lie at 0,
        // 90, 180, 270 and 360 degrees.
        const double elevation = pass.horizon[i % pass.horizon.size()];
        line.push_back(SkyPosition(static_cast<double>(i) * step, elevation));
    }
    svg.Polyline(line, {kHorizonColour, 1.5, "none"});
    // The radius is half the stroke's width, so the discs cover the line as drawn; the track's
    // lines and ticks follow the same rule.
    space.AddPolyline(line, 0.75);
}

void DrawTitle(SvgDocument& svg, LabelSpace& space, const SkyPass& pass, const PlotClock& clock) {
    SvgFont font{13.0, kLabel, Anchor::Start, true};
    Fixed(svg, space, {6.0, 15.0}, pass.satellite, font);
    font.size = 11.0;
    font.bold = false;
    if (!pass.catalog.empty()) Fixed(svg, space, {6.0, 30.0}, "#" + pass.catalog, font);
    Fixed(svg, space, {6.0, 393.0}, "Times " + clock.name, font);
    // Right-hand texts end at their x, so they grow to the left and stay in the cell's corner.
    font.anchor = Anchor::End;
    Fixed(svg, space, {394.0, 15.0}, DateText(clock, pass.aos), font);
    Fixed(svg, space, {394.0, 30.0}, pass.observer, font);
}

// Minutes between ticks: every minute unless that crowds the track.
int TickMinutes(double seconds) {
    // Takes the first step that leaves at most 20 intervals. 10 minutes keep step 1; 25 minutes
    // would need 25 intervals, so step 2 is taken with 12.5. Only above 20 hours does 120 apply.
    for (int step : {1, 2, 5, 10, 15, 30, 60}) {
        if (seconds / (60.0 * step) <= 20.0) return step;
    }
    return 120;
}

// The track with its ticks and markers, each also in the space labels avoid.
void DrawTrack(SvgDocument& svg, LabelSpace& space, const SkyPass& pass, const PlotClock& clock) {
    const std::vector<SkyPoint>& points = pass.points;
    std::vector<SvgPoint> xy;
    // xy runs parallel to points; the heavy runs and PositionAt use one index for both.
    for (const SkyPoint& point : points) xy.push_back(SkyPosition(point.azimuth, point.elevation));
    svg.Polyline(xy, {kTrack, 2.0, "none"});
    space.AddPolyline(xy, 1.0);
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i;
        while (end < points.size() && points[end].heavy) ++end;
        // A run needs two points to make a line, so a lone heavy point adds nothing. With points 3
        // to 5 heavy, end is 6 and three points are drawn thick over the thin track.
        if (end - i >= 2) {
            const std::vector<SvgPoint> heavy(xy.begin() + static_cast<long>(i),
                                              xy.begin() + static_cast<long>(end));
            svg.Polyline(heavy, {kTrack, 5.0, "none"});
            space.AddPolyline(heavy, 2.5);
        }
        // On a point that is not heavy end equals i, and i + 1 keeps the loop moving.
        i = std::max(end, i + 1);
    }
    // PositionAt needs a segment, so a shorter track gets no events, ticks or labels.
    if (points.size() < 2) return;

    struct Event {
        double time;
        const char* name;
    };
    // The order matters: the label loop treats the first two as horizon events and indexes taken
    // and outward by position here.
    const Event events[] = {{pass.aos, "AOS"}, {pass.los, "LOS"}, {pass.tca, "TCA"}};
    std::vector<SvgPoint> taken;  // events and labelled ticks
    std::vector<SvgPoint> outward;
    for (const Event& event : events) {
        SvgPoint direction;
        taken.push_back(PositionAt(xy, points, event.time, direction));
        outward.push_back(OutwardNormal(taken.back(), direction));
    }

    struct Tick {
        SvgPoint at, normal;
        double time;
    };
    std::vector<Tick> ticks;
    const long long step = 60LL * TickMinutes(pass.los - pass.aos);
    // Ticks fall on multiples of the step in Unix time, not at offsets from AOS. With AOS at 1000
    // and a step of 60, floor gives 960 and the first tick is 1020. An AOS exactly on a multiple
    // gets no tick of its own, nor does LOS.
    for (long long t = static_cast<long long>(std::floor(pass.aos / step)) * step + step;
         t < pass.los; t += step) {
        SvgPoint direction;
        const SvgPoint at = PositionAt(xy, points, static_cast<double>(t), direction);
        const SvgPoint normal = OutwardNormal(at, direction);
        const SvgPoint from{at.x - 4.0 * normal.x, at.y - 4.0 * normal.y};
        const SvgPoint to{at.x + 4.0 * normal.x, at.y + 4.0 * normal.y};
        svg.Line(from, to, {kTrack, 1.5, "none"});
        space.AddLine(from, to, 0.75);
        ticks.push_back({at, normal, static_cast<double>(t)});
    }
    // The markers come after track and ticks so that they are painted over them. All of them are
    // registered before the first label is placed, so no label is put on an event drawn later.
    for (const SvgPoint& at : taken) {
        svg.Circle(at, 4.5, {"none", 1.0, kTrack});
        space.AddDisc(at, 4.5);
    }

    // AOS and LOS first: they sit at the horizon, where room is scarcest.
    for (std::size_t e = 0; e < 3; ++e) {
        const Event& event = events[e];
        std::vector<LabelLine> lines = {
            {std::string(event.name) + " " + ClockText(clock, event.time, true),
             LabelFont(11.0, true)}};
        // The maximum elevation on a line below TCA's.
        if (event.name[0] == 'T') {
            lines.push_back(
                {"max " + Num(pass.maxElevation, 1) + "\xc2\xb0", LabelFont(11.0, false)});
        }
        // At the horizon away from the centre, elsewhere outside the curve.
        const SvgPoint towards =
            e < 2 ? Unit({taken[e].x - kCentre, taken[e].y - kCentre}) : outward[e];
        const auto box =
            space.Place(taken[e], LinesWidth(lines), LinesHeight(lines), towards, true);
        if (box) WriteLines(svg, *box, lines);
    }

    // Low on the sky the minutes crowd together: the tick stays, the time is
    // written only where it has room close to its tick.
    for (const Tick& tick : ticks) {
        // Tests against the three events and the ticks already labelled, so the times thin out
        // evenly along the track.
        if (Crowded(tick.at, taken, 22.0)) continue;
        const std::vector<LabelLine> lines = {
            {ClockText(clock, tick.time, false), LabelFont(9.0, false)}};
        // As an optional label it is dropped if it would cover anything, and the limit of 11
        // leaves the gaps 4, 7 and 11 to try.
        const auto box =
            space.Place(tick.at, LinesWidth(lines), LinesHeight(lines), tick.normal, false, 11.0);
        if (!box) continue;
        // Only a tick that got its time is added; one left bare does not keep its neighbour from
        // being labelled.
        taken.push_back(tick.at);
        WriteLines(svg, *box, lines);
    }
}

}  // namespace

SvgPoint SkyPosition(double azimuth, double elevation) {
    // Elevations below 0 are drawn on the horizon circle, those above 90 at the centre. Azimuth
    // runs clockwise from north at the top, hence sine for x and minus cosine for y: azimuth 90 at
    // elevation 0 is (380, 200), the right-hand edge.
    const double r = kHorizon * (90.0 - std::clamp(elevation, 0.0, 90.0)) / 90.0;
    const double a = azimuth * kPi / 180.0;
    return {kCentre + r * std::sin(a), kCentre - r * std::cos(a)};
}

SvgDocument SkyPlots(const std::vector<SkyPass>& passes, const PlotClock& clock) {
    const int count = static_cast<int>(passes.size());
    const int columns = std::clamp(count, 1, kSkyColumns);
    // Rounds up, so a last row that is not full still gets its height. No passes give one column
    // and one row, the cell for the message below.
    const int rows = std::max(1, (count + columns - 1) / columns);
    SvgDocument svg(columns * kSkyCell, rows * kSkyCell);
    svg.Rect(0, 0, svg.Width(), svg.Height(), {"none", 1.0, "#ffffff"});
    if (passes.empty()) {
        LabelSpace space(kSkyCell, kSkyCell, kMargin);
        DrawGrid(svg, space);
        svg.Text({kCentre, 393.0}, "No pass to plot", {11.0, kLabel, Anchor::Middle, false});
        return svg;
    }
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row. The offset is given to the group, so the drawing functions work
        // in the coordinates of a single cell.
        svg.BeginGroup((i % columns) * kSkyCell, (i / columns) * kSkyCell);
        // A new space for each pass, as coordinates repeat from cell to cell and one pass's labels
        // must not block another's.
        LabelSpace space(kSkyCell, kSkyCell, kMargin);
        DrawGrid(svg, space);
        DrawHorizon(svg, space, passes[static_cast<std::size_t>(i)]);
        DrawTitle(svg, space, passes[static_cast<std::size_t>(i)], clock);
        DrawTrack(svg, space, passes[static_cast<std::size_t>(i)], clock);
        svg.EndGroup();
    }
    return svg;
}

}  // namespace tav
