#pragma once
// The highest point of a pass of the listing model, and the looks at its ends, for the listing
// model's search (events/PreciseEvents).

#include <optional>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "events/VisibilityBounds.h"
#include "model/PassTypes.h"
#include "orbit/Propagator.h"

namespace tav {

// The line to the satellite at a pass's end, and the rate of the elevation's sine there when a
// crossing's bracket gave it.
struct EdgeLine {
    TopocentricVector line{};
    std::optional<double> sineRate;
};

// Fills the pass's AOS and LOS azimuths from its ends' lines (no evaluation), its TCA, highest
// elevation and that look's azimuth; the model evaluations it makes go to *evaluations. A
// near-circular orbit's short pass has one peak, the zero of the rate of the elevation's sine;
// any other is sampled as the direction from the Earth's centre turns and each local maximum
// narrowed by Brent's method.
void PlaceListingPeak(const ElementSet& set, const Qth& qth, const VisibilityBounds& bounds,
                      const EdgeLine& aos, const EdgeLine& los, long* evaluations,
                      PrecisePass* pass);

}  // namespace tav
