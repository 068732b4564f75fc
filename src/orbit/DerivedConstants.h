#pragma once
// The listing model's constants derived from an element set once, as it is
// stored: what the parser prepares and the propagator reads.

#include "core/ElementSet.h"

namespace tav {

// Fills the derived fields of the set and decides whether it can take part in
// a prediction (ElementSet::predictable).
void PrepareDerivedConstants(ElementSet& set);

}  // namespace tav
