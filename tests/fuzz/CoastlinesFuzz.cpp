// The coastlines reader and both maps drawn from what it gives: a file is refused with the line
// that is wrong, or gives shapes of enough points on the Earth, which the SVG map and the
// terminal map draw without fault.

#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "map/Coastlines.h"
#include "map/TextMap.h"
#include "map/WorldMap.h"

using namespace tav;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CoastlineRead read = ReadCoastlines(bytes);
    if (!read.ok) {
        fuzz::Require(read.error.rfind("line ", 0) == 0 || read.error == "larger than 4 MB",
                      "a refusal names its line", read.error);
        return 0;
    }
    for (const MapShape& shape : read.coastlines.shapes) {
        fuzz::Require(shape.points.size() >= (shape.kind == ShapeKind::Border ? 2u : 3u),
                      "a shape has its points");
        for (const GeoPoint& p : shape.points) {
            fuzz::Require(p.lon >= -540.0 && p.lon <= 540.0 && p.lat >= -90.0 && p.lat <= 90.0,
                          "a point lies on the Earth");
        }
    }
    MapScene scene;
    scene.stations.push_back({"X", {10.0, 50.0}});
    const std::string svg = WorldMap(read.coastlines, scene).File();
    fuzz::Require(svg.find("<rect id=\"map\"") != std::string::npos, "the map has its rect");
    TextMapScene text;
    text.satellite = GeoPoint{-20.0, 10.0};
    text.footprintDeg = 20.0;
    const auto cells = DrawTextMap(read.coastlines, text, 40, 12, TextMapStyle::Braille);
    fuzz::Require(cells.size() == 12u && cells[0].size() == 40u, "the grid has its cells");
    return 0;
}
