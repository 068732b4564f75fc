#pragma once
// The world map of tav-list's pictures: an equirectangular map (longitude -180 to 180 from left
// to right, latitude 90 to -90 from top to bottom, in the rect with id "map") with the land and
// lakes, the borders, the night side, each station, and each pass's ground track and
// footprint. Pure: the scene comes in as plain values and the drawing goes out as SVG.

#include <string>
#include <vector>

#include "map/Coastlines.h"
#include "map/MapGeometry.h"
#include "plot/SvgWriter.h"

namespace tav {

struct MapStation {
    std::string name;  // UTF-8
    GeoPoint where;
};

struct MapTrackPoint {
    GeoPoint where;
    bool heavy = false;       // the satellite can be seen from the station here
    bool minuteTick = false;  // a whole minute: drawn as a tick
};

struct MapPass {
    std::string label;                  // UTF-8: the satellite and its TCA
    std::vector<MapTrackPoint> points;  // AOS to LOS in time order
    GeoPoint tcaPoint;                  // the sub-satellite point at TCA
    double footprintDeg = 0.0;          // the footprint's half-angle at TCA
};

struct MapScene {
    std::string title;  // UTF-8
    std::vector<MapStation> stations;
    std::vector<MapPass> passes;
    GeoPoint subSolar;           // the Sun's zenith at the instant the night side is drawn for
    double twilightDeg = -12.0;  // the darker shade: the Sun lower than this
    std::string nightNote;       // UTF-8: which instant and twilight, under the map
};

// Where the map stands in the picture, in pixels.
struct MapFrame {
    double x = 20.0, y = 34.0, width = 1000.0, height = 500.0;
};

SvgDocument WorldMap(const Coastlines& coastlines, const MapScene& scene);

// A map point's place in the picture.
SvgPoint MapXy(const MapFrame& frame, const GeoPoint& point);

}  // namespace tav
