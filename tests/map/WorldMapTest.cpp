// The world map rendered by rsvg-convert: land and sea where the real coastlines put them, the
// night where the Sun has set, the station's marker, and tracks cut at the date line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CarriedCoastlines.h"
#include "MapShapes.h"
#include "core/CivilCalendar.h"
#include "map/Coastlines.h"
#include "map/WorldMap.h"
#include "plot/Pictures.h"
#include "sky/Sun.h"
#include "support/TempDir.h"

namespace tav {
namespace {

const Rgb kLand = Hex("#e8dfbf");
const Rgb kSea = Hex("#a9cfe8");

double JulianDate(int year, int month, int day, int hour) {
    return DayNumberFromUnixSeconds(SecondsOf({year, month, day, hour, 0, 0})) +
           julianDateAtDayNumberZero;
}

class WorldMapTest : public ::testing::Test {
protected:
    Image Render(const MapScene& scene) {
        svg = WorldMap(coastlines, scene).File();
        std::optional<Image> image = RenderSvg(svg, dir.path());
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image{});
    }
    Rgb At(const Image& image, double lon, double lat) {
        const SvgPoint xy = MapXy(MapFrame{}, {lon, lat});
        return image.At(static_cast<int>(xy.x), static_cast<int>(xy.y));
    }

    TempDir dir;
    Coastlines coastlines = CarriedCoastlines();
    std::string svg;
};

TEST_F(WorldMapTest, LandAndSeaWhereTheCoastlinesPutThem) {
    MapScene scene;
    // Noon at Greenwich in January: Africa, the Atlantic and South America in daylight.
    scene.subSolar = SubSolarPoint(JulianDate(2018, 1, 21, 12));
    scene.stations.push_back({"JO41kv", {8.9, 51.9}});
    const Image image = Render(scene);
    ASSERT_EQ(image.width, 1040);
    const struct {
        const char* where;
        double lon, lat;
        bool land;
    } places[] = {
        {"Sahara", 10.0, 23.0, true},           {"Brazil", -50.0, -10.0, true},
        {"Southern Africa", 25.0, -25.0, true}, {"Arabia", 45.0, 22.0, true},
        {"mid-Atlantic", -30.0, 0.0, false},    {"South Atlantic", -15.0, -35.0, false},
        {"Indian Ocean", 70.0, -30.0, false},   {"Mediterranean", 18.0, 34.0, false},
    };
    for (const auto& place : places) {
        EXPECT_TRUE(Near(At(image, place.lon, place.lat), place.land ? kLand : kSea, 6))
            << place.where;
    }
    // Australia lies in the night: land, darker in every channel.
    const Rgb night = At(image, 134.0, -25.0);
    EXPECT_LT(night.r, kLand.r - 40);
    EXPECT_LT(night.g, kLand.g - 40);
    EXPECT_LT(night.b, kLand.b - 40);
    // The station's black marker at its coordinates.
    EXPECT_TRUE(Near(At(image, 8.9, 51.9), Rgb{0, 0, 0}, 20));
    // The map's rect says where the map stands.
    EXPECT_NE(svg.find("<rect id=\"map\" x=\"20.0\" y=\"34.0\" width=\"1000.0\" height=\"500.0\""),
              std::string::npos);
}

TEST_F(WorldMapTest, TrackOverTheDateLineIsCutNeverDrawnAcross) {
    MapScene scene;
    scene.subSolar = {0.0, 0.0};  // the Pacific in the night: the track stands out on it
    MapPass pass;
    for (double lon = 160.0; lon <= 200.0; lon += 1.0) {
        pass.points.push_back(
            {{lon > 180.0 ? lon - 360.0 : lon, 20.0 + (lon - 160.0) * 0.25}, lon > 175.0, false});
    }
    pass.tcaPoint = {178.0, 24.5};
    pass.footprintDeg = 19.8;
    scene.passes.push_back(pass);
    const Image image = Render(scene);
    const auto tracks = PolylinesOf(svg, "track");
    ASSERT_GE(tracks.size(), 3u);  // light, heavy up to the edge, heavy from the other edge
    for (const auto& name : {"track", "footprint"}) {
        int atEdges = 0;
        for (const auto& line : PolylinesOf(svg, name)) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                EXPECT_LT(std::abs(line[i].x - line[i - 1].x), 500.0) << name;
            }
            atEdges +=
                std::abs(line.front().x - 20.0) < 0.05 || std::abs(line.back().x - 1020.0) < 0.05;
        }
        EXPECT_GE(atEdges, 1) << name;
    }
    // Nothing of the track in the middle of the map at its latitudes.
    for (double lat = 20.0; lat <= 30.0; lat += 1.0) {
        const Rgb middle = At(image, 0.0, lat);
        EXPECT_FALSE(Near(middle, Hex("#c0392b"), 60)) << lat;
    }
    // Both ends drawn: the track's colour near the first point and the last.
    EXPECT_TRUE(image.FoundNear(MapXy({}, {160.0, 20.0}).x, MapXy({}, {160.0, 20.0}).y,
                                Hex("#c0392b"), 2, 40));
    EXPECT_TRUE(image.FoundNear(MapXy({}, {-160.0, 30.0}).x, MapXy({}, {-160.0, 30.0}).y,
                                Hex("#c0392b"), 2, 40));
}

}  // namespace
}  // namespace tav
