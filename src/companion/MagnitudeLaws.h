#pragma once
// The magnitudes file's satellites as the precise outputs' magnitude law: a set's satellite
// found by its catalogue number, its magnitude from its standard one under the diffuse-sphere
// law (MagnitudeLaw.h).

#include <memory>

#include "companion/Magnitudes.h"
#include "export/PassBrightness.h"

namespace tav {

// The law of each set; an empty function for a set without a catalogue number or one the table
// does not list.
MagnitudeLawOf MagnitudeLawsOf(std::shared_ptr<const MagnitudeTable> table);

}  // namespace tav
