/*
 * Turns looks into track rows: TrackPassPoints chooses each time and kind, and LookAt supplies the
 * figures.
 */
#include "model/OrbitModel.h"

namespace tav {

// The look's height and sub-satellite point are dropped, as a TrackPoint has no fields for them.
TrackPoint TrackPointOf(const SatelliteLook& look, double t, TrackPoint::Kind kind) {
    TrackPoint p;
    p.kind = kind;
    p.time = t;
    p.azimuth = look.azimuth;
    p.elevation = look.elevation;
    p.rangeKm = look.rangeKm;
    p.rangeRateKmS = look.rangeRateKmS;
    return p;
}

std::vector<TrackPoint> OrbitModel::Track(const PrecisePass& pass, double stepSeconds) const {
    return TrackPassPoints(pass, stepSeconds, [this](TrackPoint::Kind kind, double t) {
        return TrackPointOf(LookAt(DayNumber{t}), t, kind);
    });
}

}  // namespace tav
