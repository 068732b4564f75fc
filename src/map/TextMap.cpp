/*
 * Draws the map in two stages. Lines first go onto a DotGrid, eight dots to a cell, where the
 * highest layer set on a dot wins; DrawTextMap then folds the dots of a cell into one glyph and
 * layer. The markers are written over the finished cells. Plot and TextMapCellOf use the same
 * projection at different scales, so markers and lines agree.
 */
#include "map/TextMap.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// Also keeps the grid's int arithmetic in range: 1000 x 1000 x 8 is 8,000,000 dots.
constexpr int kMaxCells = 1000;

// A braille cell's dots by (x, y) within it: the bits of U+2800 plus them.
constexpr unsigned kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Encodes the code point as three UTF-8 bytes: bits 0x01 gives U+2801, the bytes E2 A0 81.
std::string BrailleGlyph(unsigned bits) {
    const unsigned code = 0x2800 + bits;
    std::string glyph;
    glyph += static_cast<char>(0xE0 | (code >> 12));
    glyph += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    glyph += static_cast<char>(0x80 | (code & 0x3F));
    return glyph;
}

// Dots on a grid of 2 x 4 a cell, each remembering the highest layer set on it.
class DotGrid {
public:
    // The dots start value-initialised, which is TextMapLayer::Empty, the first enumerator.
    DotGrid(int columns, int rows)
        : columns(columns), rows(rows), dots(static_cast<std::size_t>(columns * rows * 8)) {}

    // Wrapping lets a shore that runs past 180 go on at the other side. The clamp is needed for
    // latitude -90, which would land one row below the grid.
    void Plot(const GeoPoint& p, TextMapLayer layer) {
        const int x =
            std::clamp(static_cast<int>((WrappedLongitude(p.lon) + 180.0) / 360.0 * columns * 2), 0,
                       columns * 2 - 1);
        const int y =
            std::clamp(static_cast<int>((90.0 - p.lat) / 180.0 * rows * 4), 0, rows * 4 - 1);
        TextMapLayer& dot = dots[static_cast<std::size_t>(y * columns * 2 + x)];
        dot = std::max(dot, layer);
    }

    // A line of the flat map, sampled at half a dot.
    void Segment(const GeoPoint& a, const GeoPoint& b, TextMapLayer layer) {
        // A dot is 180 / columns degrees wide and 45 / rows high; the smaller sets the sampling.
        // On 80 x 20 cells both are 2.25, so a segment of 9 degrees takes 8 steps.
        const double dotDeg = std::min(180.0 / columns, 45.0 / rows);
        // At least one step, so that t does not divide by 0 when both ends coincide.
        const int steps = std::max(
            1,
            static_cast<int>(std::ceil(std::hypot(b.lon - a.lon, b.lat - a.lat) / dotDeg * 2.0)));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Plot({a.lon + t * (b.lon - a.lon), a.lat + t * (b.lat - a.lat)}, layer);
        }
    }

    // A line cut at the date line, so that no piece runs across the map.
    void Line(const std::vector<GeoPoint>& line, TextMapLayer layer) {
        for (const auto& piece : SplitAtDateLine(line)) {
            for (std::size_t i = 1; i < piece.size(); ++i) Segment(piece[i - 1], piece[i], layer);
        }
    }

    TextMapLayer At(int x, int y) const {
        return dots[static_cast<std::size_t>(y * columns * 2 + x)];
    }

private:
    int columns, rows;
    std::vector<TextMapLayer> dots;
};

// Station and Satellite need no case: they are never plotted as dots, and mark writes their glyphs
// itself.
char AsciiGlyph(TextMapLayer layer) {
    switch (layer) {
        case TextMapLayer::Coast:
            return '.';
        case TextMapLayer::Footprint:
            return ':';
        case TextMapLayer::Track:
            return 'o';
        default:
            return ' ';
    }
}

}  // namespace

// Needs at least one column and one row, or the clamp's upper bound would fall below 0.
TextMapPlace TextMapCellOf(const GeoPoint& point, int columns, int rows) {
    return {std::clamp(static_cast<int>((WrappedLongitude(point.lon) + 180.0) / 360.0 * columns), 0,
                       columns - 1),
            std::clamp(static_cast<int>((90.0 - point.lat) / 180.0 * rows), 0, rows - 1)};
}

std::vector<std::vector<TextMapCell>> DrawTextMap(const Coastlines& coastlines,
                                                  const TextMapScene& scene, int columns, int rows,
                                                  TextMapStyle style) {
    std::vector<std::vector<TextMapCell>> cells;
    if (columns <= 0 || rows <= 0 || columns > kMaxCells || rows > kMaxCells) return cells;
    DotGrid grid(columns, rows);
    for (const MapShape& shape : coastlines.shapes) {
        // Shores only: borders and lakes would fill a small map with dots.
        if (shape.kind != ShapeKind::Land) continue;
        const std::vector<GeoPoint>& ring = shape.points;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GeoPoint& a = ring[i];
            // The modulo joins the last point to the first, since the file leaves polygons open.
            const GeoPoint& b = ring[(i + 1) % ring.size()];
            // The closing of a shore that circles the pole, along the pole and down the date
            // line, is no coast.
            if (a.lat <= -89.99 && b.lat <= -89.99) continue;
            if (a.lon == b.lon && std::abs(a.lon) >= 180.0) continue;
            // Segment rather than Line: a ring's longitudes run on past 180 without a jump, and
            // Plot wraps each sample.
            grid.Segment(a, b, TextMapLayer::Coast);
        }
    }
    if (scene.satellite && scene.footprintDeg > 0.0) {
        grid.Line(CircleAround(*scene.satellite, scene.footprintDeg, 120), TextMapLayer::Footprint);
    }
    grid.Line(scene.track, TextMapLayer::Track);
    cells.assign(static_cast<std::size_t>(rows),
                 std::vector<TextMapCell>(static_cast<std::size_t>(columns)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            TextMapCell& cell =
                cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            unsigned bits = 0;
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 2; ++x) {
                    const TextMapLayer dot = grid.At(column * 2 + x, row * 4 + y);
                    if (dot == TextMapLayer::Empty) continue;
                    bits |= kBrailleBit[y][x];
                    // With coast and track dots in one cell, braille shows both in the Track
                    // layer, while ASCII shows the single character 'o'.
                    cell.layer = std::max(cell.layer, dot);
                }
            }
            // The cell keeps its default blank and the Empty layer.
            if (bits == 0) continue;
            cell.glyph = style == TextMapStyle::Braille ? BrailleGlyph(bits)
                                                        : std::string(1, AsciiGlyph(cell.layer));
        }
    }
    // Replaces the cell outright, losing its dots, so it must run after the cells are filled.
    const auto mark = [&](const GeoPoint& p, char glyph, TextMapLayer layer) {
        const TextMapPlace place = TextMapCellOf(p, columns, rows);
        cells[static_cast<std::size_t>(place.row)][static_cast<std::size_t>(place.column)] = {
            std::string(1, glyph), layer};
    };
    mark(scene.station, kTextMapStation, TextMapLayer::Station);
    // Comes after the station, so the satellite shows when both fall in one cell.
    if (scene.satellite) mark(*scene.satellite, kTextMapSatellite, TextMapLayer::Satellite);
    return cells;
}

}  // namespace tav
