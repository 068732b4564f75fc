#pragma once
// One orbit model seen from one observer: built from an element set, it says where the
// satellite is seen at a UTC instant, lays the satellite, the observer and the Sun in one frame
// for the sky, and searches and samples its passes. The pass search, the tracks, the sky and
// tav-track all ask it, so "where is it from here at t" has one answer per model. The faithful
// text listing keeps its own propagator and bytes.
//
// A model is chosen by an OrbitModelKind (the one factory is OrbitModelNamed in
// events/OrbitModels.h): a new model is one new kind with its model class, and one line there.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "core/UtcTime.h"
#include "model/PassTypes.h"
#include "sky/PassVisibility.h"

namespace tav {

struct SatelliteLook {
    double azimuth = 0.0, elevation = 0.0;  // degrees
    double rangeKm = 0.0;
    double rangeRateKmS = 0.0;  // positive when receding
    double heightKm = 0.0;      // above the model's Earth
    double latitude = 0.0;      // the sub-satellite point, degrees north
    double longitude = 0.0;     // degrees east, 0 to 360
};

// A track's row at UTC DayNumber t, from the look then.
TrackPoint TrackPointOf(const SatelliteLook& look, double t,
                        TrackPoint::Kind kind = TrackPoint::Kind::Step);

class OrbitModel {
public:
    virtual ~OrbitModel() = default;
    // Where the satellite is seen from the observer; a set the model cannot use (or one that
    // has decayed by then) is seen where nothing is, every figure 0.
    virtual SatelliteLook LookAt(DayNumber utc) const = 0;
    // The satellite, the observer and the ellipsoid's normal by UTC Julian date, for the
    // satellite's light, the Sun's elevation and a pass's visible part; one geometry serves one
    // thread. A set the model cannot use gives the satellite at the Earth's centre.
    virtual PassGeometryAt Sky() const = 0;
    // The sky's geometry from the satellite's position in that frame where a pass carries it
    // (PrecisePass::tcaSatelliteKm): the same as Sky's at the time the model put it there.
    // None for a model whose passes carry none.
    virtual PassGeometryFrom SkyFrom() const { return {}; }
    // The model's own search over [startUtc, endUtc], its passes carrying slot and cut by the
    // window's edges (SetPassSearch makes them whole). It must not outlive the model.
    virtual std::unique_ptr<PassSource> Search(int slot, DayNumber startUtc,
                                               DayNumber endUtc) const = 0;
    // The pass sampled as TrackPassPoints places its rows, each row from LookAt.
    virtual std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const;
};

// What --model chooses: how a model is made, and what the programs say of it.
class OrbitModelKind {
public:
    virtual ~OrbitModelKind() = default;
    // In messages: "SGP4", "the listing model".
    virtual std::string_view Name() const = 0;
    // In the precise outputs' headers; empty for a model they never named (their bytes stay
    // as they were before the choice came).
    virtual std::string_view OutputName() const = 0;
    // Whether the observer's height above the ellipsoid means anything to it.
    virtual bool TakesHeight() const = 0;
    // Whether the precise outputs always work out each pass's visible part with it.
    virtual bool AlwaysVisibility() const = 0;
    // A bound on the highest elevation the set can reach from the observer, for leaving out
    // a set before its search; none when the model has no such bound.
    virtual std::optional<double> HighestElevation(const ElementSet& set,
                                                   const Observer& observer) const = 0;
    virtual std::unique_ptr<OrbitModel> Make(const ElementSet& set,
                                             const Observer& observer) const = 0;
};

}  // namespace tav
