#pragma once
// Storing a record the readers have gathered into its slot.

#include "core/ElementSet.h"

namespace tav {

// Writes the element fields of the set from raw 1 to 9.
void StoreRawElements(ElementSet& set, const std::array<double, 13>& raw);
// Writes the element fields of the slot from rawElements 1 to 9.
void StoreElementSet(SatelliteTable& table, int slot);

}  // namespace tav
