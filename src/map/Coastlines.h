#pragma once
// The world's shores and borders as the programs carry them (share/tav/coastlines.txt, made
// once by scripts/make-coastlines): land and lake polygons and border lines in degrees.
//
// The file is text, a record a line: "# ..." a comment; "L n", "W n" or "B n" a land polygon,
// a lake polygon or a border line of n points, followed by n lines "LON LAT" of whole
// hundredths of a degree east and north. A polygon closes by itself; its longitudes may run
// past 180 or -180 (by up to a turn) where its shore crosses the date line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapGeometry.h"

namespace tav {

enum class ShapeKind { Land, Water, Border };

struct MapShape {
    ShapeKind kind = ShapeKind::Land;
    std::vector<GeoPoint> points;
};

struct Coastlines {
    std::vector<MapShape> shapes;
};

// The largest file read, and the most points in one record: a file larger is refused before
// it is parsed.
inline constexpr std::size_t kCoastlineMaxBytes = 4u << 20;
inline constexpr std::size_t kCoastlineMaxPoints = 200000;

struct CoastlineRead {
    bool ok = false;
    std::string error;  // what was wrong and on which line
    Coastlines coastlines;
};

CoastlineRead ReadCoastlines(std::string_view bytes);

}  // namespace tav
