#pragma once
// The visibility search that proves stretches of a pass from the bounds of sky/MarginBounds.h
// (see PassVisibility.h for what it does and leaves).

#include <optional>

#include "sky/MarginBounds.h"
#include "sky/PassVisibility.h"

namespace tav {

// The pass's visibility, or nothing where the proofs do not serve: a pass of no length, a TCA
// outside it, a minimum elevation, a model that fails or leaves the reach at a sample. Its
// evaluations of `at` are counted into evaluations, those of an attempt given up too;
// known is what the pass's search knew of its TCA.
std::optional<PassVisibility> ProvenPassVisibility(double aosJd, double tcaJd, double losJd,
                                                   const PassGeometryAt& at,
                                                   const VisibilityOptions& options,
                                                   const OrbitReach& reach, const KnownTca& known,
                                                   long& evaluations);

}  // namespace tav
