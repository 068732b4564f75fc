#include "export/TrackGround.h"

#include <cmath>
#include <limits>

#include "core/Observer.h"
#include "core/UtcTime.h"

namespace tav {

std::vector<GroundPoint> GroundOf(const OrbitModel& model, const std::vector<TrackPoint>& points) {
    std::vector<GroundPoint> ground;
    ground.reserve(points.size());
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (const TrackPoint& point : points) {
        const SatelliteLook look = model.LookAt(DayNumber{point.time});
        // A set the model cannot use, or one that has decayed, is seen nowhere.
        if (!(look.rangeKm > 0.0)) {
            ground.push_back({kNone, kNone, kNone});
            continue;
        }
        const double east = std::remainder(look.longitude, 360.0);
        ground.push_back({look.latitude, east == -180.0 ? 180.0 : east, look.heightKm});
    }
    return ground;
}

}  // namespace tav
