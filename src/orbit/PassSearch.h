#pragma once
// The five-minute scan over the listing window: AOS detection, the AOS minute
// search and the look-ahead for LOS and maximum elevation. Pure computation:
// the rows, the pages and the keys of a run are listing/PassTable's.

#include <cstdint>
#include <span>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "orbit/ListingState.h"

namespace tav {

// Every slot of the table ready for a run's first step.
void StartPassSearch(PassSearchState& search, const SatelliteTable& table);
// One step of the search at scan.scanTime: the slots whose pass begins in it,
// ordered by AOS (equal times in slot order), their records in search.passes.
// The view stays valid until the next step.
std::span<const std::int16_t> SearchStep(PassSearchState& search, const SatelliteTable& table,
                                         const ScanClock& scan, const Qth& qth);
// The scan moved on one step; true when it entered a new day, whose date the
// calendar then shows.
bool AdvanceScan(ScanClock& scan, const PassSearchState& search);
// Orders the step's passes by AOS; only strictly later times move.
void SortStepPasses(PassSearchState& search);

}  // namespace tav
