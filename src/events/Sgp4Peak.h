#pragma once
// The highest point of an SGP4 pass, and the looks at its ends, for SGP4's search
// (events/Sgp4Passes).

#include "model/PassTypes.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4.h"

namespace tav {

// The search's own model (its deep-space integrator keeps its last step) and observer.
struct Sgp4PeakModel {
    Sgp4& model;
    const Sgp4Elements& elements;
    const SiteAxes& axes;  // the observer's
    const Vec3& site;
    const Vec3& zenith;
};

// Fills the pass's AOS and LOS azimuths from the states at its ends (no evaluation), its TCA,
// highest elevation and that look's azimuth; the model evaluations it makes go to *evaluations.
// A near-Earth pass's peaks are the zeros of the rate of the elevation's sine, from SGP4's
// velocity; a deep-space pass's each local maximum of samples narrowed by Brent's method.
void PlaceSgp4Peak(const Sgp4PeakModel& orbit, const EarthFixedState& aos,
                   const EarthFixedState& los, long* evaluations, PrecisePass* pass);

}  // namespace tav
