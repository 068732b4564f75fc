#pragma once
// The kept passes of a run's chosen sets, a stretch of the window at a time in AOS order: the
// sets searched on the pool, each pass cut to its windows above the station's horizon, and the
// facts of every pass the filters keep made on the pool.

#include <vector>

#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "export/PageOutput.h"
#include "export/SetModels.h"
#include "run/RunRequest.h"
#include "run/RunSlots.h"

namespace tav {

// Hands each stretch to take until it returns false; the sets' notes go to request.notes.
// slots: the chosen sets' searches (one a station and set in a run of several); models their
// models (slots.Models()), which the facts and the windows are made on.
void StreamKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
                const ExportRequest& request, SetModels& models, WorkPool& pool,
                const KeptStretch& take);

}  // namespace tav
