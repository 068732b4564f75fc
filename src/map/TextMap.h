#pragma once
// The world map as a grid of terminal cells, for a live screen: the coastlines drawn in braille
// dots (two across and four down a cell) or, on a terminal without them, in ASCII; the
// footprint and the ground track over them and the station's and the satellite's markers on
// top. Pure: the caller puts the cells on its screen and colours them by their layer.

#include <optional>
#include <string>
#include <vector>

#include "map/Coastlines.h"
#include "map/MapGeometry.h"

namespace tav {

enum class TextMapStyle { Braille, Ascii };

// What a cell shows, lowest first: a cell holding several shows the highest.
enum class TextMapLayer { Empty, Coast, Footprint, Track, Station, Satellite };

struct TextMapCell {
    std::string glyph = " ";  // one character, UTF-8
    TextMapLayer layer = TextMapLayer::Empty;
};

struct TextMapScene {
    GeoPoint station;
    std::optional<GeoPoint> satellite;  // the sub-satellite point now
    double footprintDeg = 0.0;          // around it
    std::vector<GeoPoint> track;        // the ground track ahead, in time order
};

// The markers, in either style.
inline constexpr char kTextMapStation = 'S';
inline constexpr char kTextMapSatellite = '@';

// The cell (column, row from 0) a point falls in on a map of that many cells.
struct TextMapPlace {
    int column = 0, row = 0;
};
TextMapPlace TextMapCellOf(const GeoPoint& point, int columns, int rows);

// rows of columns cells; nothing for a grid without cells or larger than 1000 x 1000.
std::vector<std::vector<TextMapCell>> DrawTextMap(const Coastlines& coastlines,
                                                  const TextMapScene& scene, int columns, int rows,
                                                  TextMapStyle style);

}  // namespace tav
