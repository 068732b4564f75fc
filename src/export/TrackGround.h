#pragma once
// Where a tracked satellite stands over the Earth: the sub-satellite point and the height, on
// either orbit model, for the machine-readable tracks.

#include <vector>

#include "core/ElementSet.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"

namespace tav {

struct GroundPoint {
    double latitude = 0.0;   // degrees north
    double longitude = 0.0;  // degrees east, -180 to 180
    double heightKm = 0.0;
};

// The point of each row of a track on the run's model, which gave the row's look; a row the
// model cannot place (the set has decayed) gets not-a-number figures.
std::vector<GroundPoint> GroundOf(const OrbitModel& model, const std::vector<TrackPoint>& points);

}  // namespace tav
