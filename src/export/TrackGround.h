#pragma once
// Where a tracked satellite stands over the Earth: the sub-satellite point and the height, on
// either orbit model, for the machine-readable tracks.

#include <vector>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "events/PreciseEvents.h"
#include "export/ExportContext.h"
#include "orbit/Propagator.h"
#include "sgp4/Sgp4.h"

namespace tav {

struct GroundPoint {
    double latitude = 0.0;   // degrees north
    double longitude = 0.0;  // degrees east, -180 to 180
    double heightKm = 0.0;
};

// An Earth-fixed position (km) on the WGS-84 ellipsoid: geodetic latitude and height.
GroundPoint GeodeticPoint(const Vec3& earthFixedKm);
// The listing model's line from the observer (south, east, up in its Earth radii of 6378 km)
// taken back to the centre of its sphere: geocentric latitude, height above the sphere.
GroundPoint SpherePoint(const TopocentricVector& line, const Qth& qth);

// The point of each row of a track on the context's model; a row the model cannot place (the
// set has decayed) gets not-a-number figures.
std::vector<GroundPoint> GroundOf(const ExportContext& context, const ElementSet& set,
                                  const std::vector<TrackPoint>& points);

}  // namespace tav
