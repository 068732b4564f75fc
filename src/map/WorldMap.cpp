/*
 * Builds the world map as an SVG picture, painted from back to front: sea, shores, night, passes
 * and stations inside a clipped group, then the frame, the names and the legend outside it. MapXy
 * is the one projection that the helpers share, and it does not clamp, so shapes may run past the
 * frame and the clip hides the excess. The helpers return markup strings, which WorldMap joins and
 * hands to the document in one piece.
 */
#include "map/WorldMap.h"

#include <algorithm>

namespace tav {

namespace {

constexpr const char* kSea = "#a9cfe8";
constexpr const char* kLand = "#e8dfbf";
constexpr const char* kCoast = "#7d7459";
constexpr const char* kBorder = "#b3a888";
constexpr const char* kNight = "#0a1a40";
constexpr int kPictureWidth = 1040, kPictureHeight = 610;
// The passes' colours, in turn.
constexpr const char* kTrackColours[] = {"#c0392b", "#7d3c98", "#117a65", "#b9770e",
                                         "#1f4e79", "#a93226", "#196f3d", "#6c3483"};

std::string XyText(const MapFrame& frame, const GeoPoint& point) {
    const SvgPoint xy = MapXy(frame, point);
    return Num(xy.x) + ' ' + Num(xy.y);
}

// One path's data for a closed ring, shifted by whole turns of longitude.
void AddRing(std::string& d, const MapFrame& frame, const std::vector<GeoPoint>& ring,
             double shift) {
    // In path data the pairs that follow an M are taken as line ends, so the later points need
    // only a blank.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        d += i == 0 ? "M" : " ";
        d += XyText(frame, {ring[i].lon + shift, ring[i].lat});
    }
    d += "Z";
}

// A polygon that runs past the date line is drawn again a turn over, so both parts show.
void AddPolygon(std::string& d, const MapFrame& frame, const std::vector<GeoPoint>& ring) {
    // The ring must not be empty, as both iterators are dereferenced; ReadCoastlines gives
    // polygons at least three points.
    const auto [west, east] =
        std::minmax_element(ring.begin(), ring.end(),
                            [](const GeoPoint& a, const GeoPoint& b) { return a.lon < b.lon; });
    AddRing(d, frame, ring, 0.0);
    // A shore from 170 to 190 is drawn there and again from -190 to -170; the clip leaves 170 to
    // 180 on the right and -180 to -170 on the left.
    if (west->lon < -180.0) AddRing(d, frame, ring, 360.0);
    if (east->lon > 180.0) AddRing(d, frame, ring, -360.0);
}

std::string PathElement(const std::string& d, const std::string& attributes) {
    // A path without data is left out, for example when the file holds no lakes.
    if (d.empty()) return "";
    return "<path d=\"" + d + "\" " + attributes + "/>\n";
}

std::string Polyline(const MapFrame& frame, const std::vector<GeoPoint>& points,
                     const std::string& attributes) {
    if (points.size() < 2) return "";
    std::string out = "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SvgPoint xy = MapXy(frame, points[i]);
        out += (i ? " " : "") + Num(xy.x) + ',' + Num(xy.y);
    }
    return out + "\" " + attributes + "/>\n";
}

// Gathers each kind into a single path, whatever the order of the records. Lakes must come after
// land because they are painted over it in the sea's colour. Borders are open lines, so they are
// cut at the date line instead of being drawn twice, and are not closed.
std::string Shores(const MapFrame& frame, const Coastlines& coastlines) {
    std::string land, water, borders;
    for (const MapShape& shape : coastlines.shapes) {
        if (shape.kind == ShapeKind::Land) AddPolygon(land, frame, shape.points);
        if (shape.kind == ShapeKind::Water) AddPolygon(water, frame, shape.points);
        if (shape.kind != ShapeKind::Border) continue;
        for (const auto& piece : SplitAtDateLine(shape.points)) {
            for (std::size_t i = 0; i < piece.size(); ++i) {
                borders += (i == 0 ? "M" : " ") + XyText(frame, piece[i]);
            }
        }
    }
    return PathElement(land, std::string("class=\"land\" fill=\"") + kLand + "\" stroke=\"" +
                                 kCoast + "\" stroke-width=\"0.5\" stroke-linejoin=\"round\"") +
           PathElement(water, std::string("class=\"lake\" fill=\"") + kSea + "\" stroke=\"" +
                                  kCoast + "\" stroke-width=\"0.4\"") +
           PathElement(borders, std::string("class=\"border\" fill=\"none\" stroke=\"") + kBorder +
                                    "\" stroke-width=\"0.4\"");
}

// The night in two shades: the Sun below the horizon, and below the twilight of visibility.
std::string Night(const MapFrame& frame, const MapScene& scene) {
    // The point opposite the Sun: longitude 30 gives -150 and latitude 10 gives -10, which keeps
    // the result within -180 to 180.
    const GeoPoint antiSolar{
        scene.subSolar.lon > 0.0 ? scene.subSolar.lon - 180.0 : scene.subSolar.lon + 180.0,
        -scene.subSolar.lat};
    std::string out;
    // The Sun is at or below sunDeg within 90 + sunDeg of the antisolar point: a twilight of -6
    // gives a cap of 84 degrees. It lies inside the cap of 90, so the two layers of 0.2 add up to
    // an opacity of 0.36 there. The min keeps the radius within the 90 degrees that CapOnMap
    // takes.
    for (const double sunDeg : {0.0, std::min(scene.twilightDeg, 0.0)}) {
        std::string d;
        for (const auto& polygon : CapOnMap(antiSolar, 90.0 + sunDeg))
            AddRing(d, frame, polygon, 0);
        out += PathElement(d, std::string("class=\"night\" fill=\"") + kNight +
                                  "\" fill-opacity=\"0.2\" stroke=\"none\"");
    }
    return out;
}

std::string Pass(const MapFrame& frame, const MapPass& pass, const char* colour) {
    const std::string stroke = std::string("stroke=\"") + colour + "\"";
    std::string out;
    // The footprint: a light fill and its edge, each cut at the date line.
    std::string fill;
    // The fill has no stroke, because these polygons also run along the map's edges and poles,
    // which are not part of the circle; the dashed edge is drawn from CircleAround instead.
    for (const auto& polygon : CapOnMap(pass.tcaPoint, std::min(pass.footprintDeg, 90.0), 0.5)) {
        AddRing(fill, frame, polygon, 0);
    }
    out += PathElement(fill, std::string("class=\"footprint-area\" fill=\"") + colour +
                                 "\" fill-opacity=\"0.10\" stroke=\"none\"");
    for (const auto& piece : SplitAtDateLine(CircleAround(pass.tcaPoint, pass.footprintDeg, 180))) {
        out += Polyline(frame, piece,
                        "class=\"footprint\" fill=\"none\" " + stroke +
                            " stroke-width=\"1\" stroke-dasharray=\"4 3\"");
    }
    // The track in runs of one weight: seen from the station heavier.
    std::size_t from = 0;
    while (from + 1 < pass.points.size()) {
        std::size_t to = from + 1;
        // Stops at the first point of the other weight and includes it. With the weights light,
        // light, heavy, heavy, light, the runs are points 0 to 2, light, and 2 to 4, heavy: a
        // stretch takes the weight of the point where it begins.
        while (to + 1 < pass.points.size() && pass.points[to].heavy == pass.points[from].heavy)
            ++to;
        std::vector<GeoPoint> run;
        for (std::size_t i = from; i <= to; ++i) run.push_back(pass.points[i].where);
        const bool heavy = pass.points[from].heavy;
        for (const auto& piece : SplitAtDateLine(run)) {
            out += Polyline(frame, piece,
                            std::string("class=\"") + (heavy ? "track seen" : "track") +
                                "\" fill=\"none\" " + stroke + " stroke-width=\"" +
                                (heavy ? "3.2" : "1.4") +
                                "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"");
        }
        // The next run starts on the shared point, so the track has no gap where its weight
        // changes. As to is always beyond from, the loop ends.
        from = to;
    }
    // Ticks come after the track and the TCA dot after them, so that each stays visible on top.
    for (const MapTrackPoint& point : pass.points) {
        if (!point.minuteTick) continue;
        const SvgPoint xy = MapXy(frame, point.where);
        out += "<circle class=\"tick\" cx=\"" + Num(xy.x) + "\" cy=\"" + Num(xy.y) +
               "\" r=\"1.8\" fill=\"#ffffff\" " + stroke + " stroke-width=\"0.8\"/>\n";
    }
    const SvgPoint tca = MapXy(frame, pass.tcaPoint);
    out += "<circle class=\"tca\" cx=\"" + Num(tca.x) + "\" cy=\"" + Num(tca.y) +
           "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    return out;
}

std::string Stations(const MapFrame& frame, const std::vector<MapStation>& stations) {
    std::string out;
    for (const MapStation& station : stations) {
        const SvgPoint xy = MapXy(frame, station.where);
        // Half the side of 7 is taken off, which centres the square on the station.
        out += "<rect class=\"station\" x=\"" + Num(xy.x - 3.5) + "\" y=\"" + Num(xy.y - 3.5) +
               "\" width=\"7\" height=\"7\" fill=\"#000000\" stroke=\"#ffffff\" "
               "stroke-width=\"1\"/>\n";
    }
    return out;
}

std::string MorePasses(std::size_t count) {
    return "and " + std::to_string(count) + (count == 1 ? " more pass" : " more passes");
}

}  // namespace

// A plain linear projection: longitude 0, latitude 0 falls in the middle of the frame, and a
// longitude beyond 180 lands right of it.
SvgPoint MapXy(const MapFrame& frame, const GeoPoint& point) {
    return {frame.x + (point.lon + 180.0) / 360.0 * frame.width,
            frame.y + (90.0 - point.lat) / 180.0 * frame.height};
}

SvgDocument WorldMap(const Coastlines& coastlines, const MapScene& scene) {
    const MapFrame frame;
    SvgDocument svg(kPictureWidth, kPictureHeight);
    svg.Text({frame.x, 22.0}, scene.title, {13.0, "#222222", Anchor::Start, true, false});
    const std::string box = "x=\"" + Num(frame.x) + "\" y=\"" + Num(frame.y) + "\" width=\"" +
                            Num(frame.width) + "\" height=\"" + Num(frame.height) + "\"";
    // The group opened here is closed after the stations below; the two must stay paired for the
    // markup to be valid.
    std::string body = "<defs><clipPath id=\"map-clip\"><rect " + box +
                       "/></clipPath></defs>\n<rect id=\"map\" " + box + " fill=\"" + kSea +
                       "\"/>\n<g clip-path=\"url(#map-clip)\">\n";
    body += Shores(frame, coastlines) + Night(frame, scene);
    for (std::size_t i = 0; i < scene.passes.size(); ++i) {
        // With eight colours, the ninth pass takes the first one again. The legend uses the same
        // index, so its colours match the tracks.
        body += Pass(frame, scene.passes[i], kTrackColours[i % std::size(kTrackColours)]);
    }
    body += Stations(frame, scene.stations) + "</g>\n<rect " + box +
            " fill=\"none\" stroke=\"#555555\" stroke-width=\"1\"/>\n";
    svg.Markup(body);
    const SvgFont small{10.0, "#222222", Anchor::Start, false, true};
    for (const MapStation& station : scene.stations) {
        const SvgPoint xy = MapXy(frame, station.where);
        // Near the right edge the name is held 40 units inside the frame, so it may start left of
        // its marker.
        svg.Text({std::min(xy.x + 6.0, frame.x + frame.width - 40.0), xy.y - 5.0}, station.name,
                 small);
    }
    double legendY = frame.y + frame.height + 18.0;
    svg.Text({frame.x, legendY}, scene.nightNote, {11.0, "#222222", Anchor::Start, false, false});
    double x = frame.x;
    legendY += 16.0;
    // Three rows of three fit under the map; the colours repeat after eight anyway.
    constexpr std::size_t kLegendPasses = 9;
    // Limits the legend alone; passes beyond the ninth are still drawn on the map.
    for (std::size_t i = 0; i < scene.passes.size() && i < kLegendPasses; ++i) {
        const char* colour = kTrackColours[i % std::size(kTrackColours)];
        svg.Line({x, legendY - 4.0}, {x + 16.0, legendY - 4.0}, {colour, 3.0, "none"});
        svg.Text({x + 20.0, legendY}, scene.passes[i].label, {10.0, "#222222", Anchor::Start});
        x += 334.0;
        // An entry starts only where 330 units are left before the frame's right edge; otherwise
        // it goes to the start of the next row, 14 lower.
        if (x > frame.x + frame.width - 330.0) {
            x = frame.x;
            legendY += 14.0;
        }
    }
    // Shares the row of the night note, set against the right edge: 12 passes give "and 3 more
    // passes".
    if (scene.passes.size() > kLegendPasses) {
        svg.Text({frame.x + frame.width, frame.y + frame.height + 18.0},
                 MorePasses(scene.passes.size() - kLegendPasses), {10.0, "#222222", Anchor::End});
    }
    return svg;
}

}  // namespace tav
