// tav-list --map through the real program on the real sets: the ground track and footprint
// against an SGP4 state worked out here, the html page's map, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "MapShapes.h"
#include "core/CivilCalendar.h"
#include "elements/ElementParser.h"
#include "export/CsvReader.h"
#include "map/WorldMap.h"
#include "plot/Pictures.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

constexpr const char* kSets = TAV_TEST_DATA_DIR "/real_tle_50.txt";

// Every point of the polylines of a class, one line after another.
std::vector<SvgPoint> PointsOf(const std::string& svg, const std::string& cls) {
    std::vector<SvgPoint> points;
    for (const auto& line : PolylinesOf(svg, cls))
        points.insert(points.end(), line.begin(), line.end());
    return points;
}

GeoPoint GeoOf(const SvgPoint& xy) {
    const MapFrame frame;
    return {(xy.x - frame.x) / frame.width * 360.0 - 180.0,
            90.0 - (xy.y - frame.y) / frame.height * 180.0};
}

// "2018-01-20T23:10:30Z" as a UTC DayNumber.
double DayNumberOfIso(const std::string& iso) {
    const CivilTime civil{
        std::atoi(iso.substr(0, 4).c_str()),  std::atoi(iso.substr(5, 2).c_str()),
        std::atoi(iso.substr(8, 2).c_str()),  std::atoi(iso.substr(11, 2).c_str()),
        std::atoi(iso.substr(14, 2).c_str()), std::atoi(iso.substr(17, 2).c_str())};
    return DayNumberFromUnixSeconds(SecondsOf(civil));
}

class TavListMapTest : public ::testing::Test {
protected:
    Outcome Run(const std::string& args) {
        return RunTavList(dir.path(), "--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" " +
                                          args + " '" + kSets + "'");
    }
    TempDir dir;
};

// The track passes through the point under the satellite at TCA, and the footprint's edge
// stands acos(R / r) from it, both from SGP4 and the Earth-fixed frame taken here.
TEST_F(TavListMapTest, TrackAndFootprintMatchAnIndependentSubPoint) {
    const Outcome csv = Run("--format csv --satellite 'ISS*'");
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[0][3], "tca_utc");
    const double tca = DayNumberOfIso(rows[1][3]);

    const Outcome map = Run("--format svg --map --track 'ISS*'");
    ASSERT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(XmlProblem(map.out), "");

    std::ifstream in(kSets, std::ios::binary);
    const ParsedElements parsed =
        ParseElements(std::string{std::istreambuf_iterator<char>(in), {}});
    const ElementSet* iss = nullptr;
    for (const ElementSet& set : parsed.sets) {
        if (set.satName.rfind("ISS", 0) == 0) iss = &set;
    }
    ASSERT_NE(iss, nullptr);
    const Sgp4Elements elements = Sgp4ElementsOf(*iss);
    Sgp4 model(elements);
    const Sgp4State state = model.Propagate(MinutesSinceEpoch(elements, tca));
    const EarthFixedState fixed = EarthFixedOf(state, tca + kDayNumberJulian);
    const Vec3& r = fixed.position;
    const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    const double degree = std::numbers::pi / 180.0;
    const GeoPoint expected{std::atan2(r.y, r.x) / degree,
                            std::atan2(r.z, std::hypot(r.x, r.y)) / degree};
    const SvgPoint at = MapXy(MapFrame{}, expected);

    // Within a pixel (0.36 degree) of the drawn track's segments.
    const std::vector<SvgPoint> track = PointsOf(map.out, "track");
    ASSERT_GT(track.size(), 40u);  // 10 minutes every 10 s
    double nearest = 1e9;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const SvgPoint a = track[i - 1], b = track[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length2, 0.0, 1.0)
                        : 0.0;
        nearest = std::min(nearest, std::hypot(a.x + t * dx - at.x, a.y + t * dy - at.y));
    }
    EXPECT_LT(nearest, 1.0);
    const std::vector<SvgPoint> tcaMark = CirclesOf(map.out, "tca");
    ASSERT_EQ(tcaMark.size(), 1u);
    EXPECT_NEAR(tcaMark[0].x, at.x, 0.5);
    EXPECT_NEAR(tcaMark[0].y, at.y, 0.5);
    // Minute ticks: one a minute of a pass of about 11 minutes.
    const std::size_t ticks = CirclesOf(map.out, "tick").size();
    EXPECT_GE(ticks, 9u);
    EXPECT_LE(ticks, 12u);

    const double halfAngle = std::acos(6378.137 / radius) / degree;
    const std::vector<SvgPoint> edge = PointsOf(map.out, "footprint");
    ASSERT_GT(edge.size(), 100u);
    for (const SvgPoint& p : edge) EXPECT_NEAR(CentralAngleDeg(expected, GeoOf(p)), halfAngle, 0.1);
}

// The part of a track seen from the station (sunlit in a dark sky) is drawn heavier; a pass
// with no visible part has none.
TEST_F(TavListMapTest, TheSeenPartIsHeavier) {
    const struct {
        const char* args;
        bool seen;
    } cases[] = {
        {"--track 'OSCAR 7*'", true},  // seen from 01:39:33 to 01:50:51 by the csv
        {"--track 'ISS*'", false},     // the ISS in the Earth's shadow all pass long
    };
    for (const auto& c : cases) {
        const Outcome map = Run(std::string("--format svg --map ") + c.args);
        ASSERT_EQ(map.status, 0) << map.err;
        const auto seen = TagsOf(map.out, "polyline", "track seen");
        EXPECT_EQ(!seen.empty(), c.seen) << c.args;
        for (const std::string& tag : seen) {
            EXPECT_NE(tag.find("stroke-width=\"3.2\""), std::string::npos);
        }
        EXPECT_FALSE(TagsOf(map.out, "polyline", "track").empty()) << c.args;
    }
}

TEST_F(TavListMapTest, WithoutTrackTheMapHasTheStationAndTheNight) {
    const Outcome svg = Run("--format svg --map");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(XmlProblem(svg.out), "");
    EXPECT_NE(svg.out.find("<rect id=\"map\""), std::string::npos);
    EXPECT_NE(svg.out.find("class=\"station\""), std::string::npos);
    EXPECT_NE(svg.out.find("class=\"night\""), std::string::npos);
    EXPECT_EQ(svg.out.find("class=\"track"), std::string::npos);
    EXPECT_NE(svg.out.find("Night at 20-01-2018 23:00:00 UTC (the window&#39;s start)"),
              std::string::npos);

    const Outcome page = Run("--format html --map");
    ASSERT_EQ(page.status, 0) << page.err;
    const std::size_t map = page.out.find("<h2>Map</h2>");
    ASSERT_NE(map, std::string::npos);
    EXPECT_LT(map, page.out.find("<h2>Timeline</h2>"));
    EXPECT_NE(page.out.find("<rect id=\"map\"", map), std::string::npos);
    // Without --map the page is as it was.
    EXPECT_EQ(Run("--format html").out.find("id=\"map\""), std::string::npos);
}

TEST_F(TavListMapTest, MapGoesWithThePictures) {
    for (const char* args : {"--map", "--format csv --map", "--track 'ISS*' --map"}) {
        const Outcome run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("--map goes with --format svg or html"), std::string::npos)
            << args << ": " << run.err;
    }
}

}  // namespace
}  // namespace tav
