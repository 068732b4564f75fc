#include "model/OrbitModel.h"

namespace tav {

std::vector<TrackPoint> OrbitModel::Track(const PrecisePass& pass, double stepSeconds) const {
    return TrackPassPoints(pass, stepSeconds, [this](TrackPoint::Kind kind, double t) {
        const SatelliteLook look = LookAt(DayNumber{t});
        TrackPoint p;
        p.kind = kind;
        p.time = t;
        p.azimuth = look.azimuth;
        p.elevation = look.elevation;
        p.rangeKm = look.rangeKm;
        p.rangeRateKmS = look.rangeRateKmS;
        return p;
    });
}

}  // namespace tav
