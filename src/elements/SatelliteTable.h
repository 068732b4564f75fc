#pragma once
// Storing a record the readers have gathered into its slot.

#include "core/ElementSet.h"

namespace tav {

// Writes the element fields of the set from raw 1 to 9 (10 B*, 11 one when given), then clears
// 10 and 11 so that no record inherits another's B*.
void StoreRawElements(ElementSet& set, std::array<double, 13>& raw);
// Writes the element fields of the slot from rawElements 1 to 9.
void StoreElementSet(SatelliteTable& table, int slot);

}  // namespace tav
