#include "export/TrackGround.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/CivilCalendar.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"

namespace tav {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kWgs84A = 6378.137;  // km
constexpr double kWgs84F = 1.0 / 298.257223563;
constexpr double kSphereKm = 6378.0;  // the listing model's Earth

double EastOf(double degrees) {
    const double east = std::remainder(degrees, 360.0);
    return east == -180.0 ? 180.0 : east;
}

}  // namespace

GroundPoint GeodeticPoint(const Vec3& r) {
    const double e2 = kWgs84F * (2.0 - kWgs84F);
    const double p = std::hypot(r.x, r.y);
    double lat = std::atan2(r.z, p * (1.0 - e2)), n = kWgs84A;
    // A few rounds of the fixed point settle the latitude far below any printed digit.
    for (int i = 0; i < 6; ++i) {
        n = kWgs84A / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
        lat = std::atan2(r.z + e2 * n * std::sin(lat), p);
    }
    GroundPoint g;
    g.latitude = lat * kDegrees;
    g.longitude = EastOf(std::atan2(r.y, r.x) * kDegrees);
    // Near the poles the height comes from z, where cos(lat) vanishes.
    g.heightKm = std::fabs(std::cos(lat)) > 0.1 ? p / std::cos(lat) - n
                                                : r.z / std::sin(lat) - n * (1.0 - e2);
    return g;
}

GroundPoint SpherePoint(const TopocentricVector& v, const Qth& qth) {
    // A frame whose x axis lies in the observer's meridian.
    const double phi = static_cast<double>(qth.latitude) / kDegrees;
    const double x = std::cos(phi) + v.south * std::sin(phi) + v.up * std::cos(phi);
    const double y = v.east;
    const double z = std::sin(phi) - v.south * std::cos(phi) + v.up * std::sin(phi);
    GroundPoint g;
    g.heightKm = (std::sqrt(x * x + y * y + z * z) - 1.0) * kSphereKm;
    g.latitude = std::atan2(z, std::hypot(x, y)) * kDegrees;
    g.longitude = EastOf(static_cast<double>(qth.longitude) + std::atan2(y, x) * kDegrees);
    return g;
}

std::vector<GroundPoint> GroundOf(const ExportContext& context, const ElementSet& set,
                                  const std::vector<TrackPoint>& points) {
    std::vector<GroundPoint> ground;
    ground.reserve(points.size());
    if (context.model != PassModel::Sgp4) {
        for (const TrackPoint& point : points) {
            ground.push_back(
                SpherePoint(TopocentricState(set, point.time, 0.0, context.qth), context.qth));
        }
        return ground;
    }
    const Sgp4Elements elements = Sgp4ElementsOf(set);
    Sgp4 model(elements);
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (const TrackPoint& point : points) {
        const Sgp4State state = model.InitError() == Sgp4Error::None
                                    ? model.Propagate(MinutesSinceEpoch(elements, point.time))
                                    : Sgp4State{{}, {}, model.InitError()};
        if (state.error != Sgp4Error::None) {
            ground.push_back({kNone, kNone, kNone});
            continue;
        }
        ground.push_back(
            GeodeticPoint(EarthFixedOf(state, point.time + kDayNumberJulian).position));
    }
    return ground;
}

}  // namespace tav
