#pragma once
// The kept passes of a run's chosen sets, a stretch of the window at a time in AOS order: the
// sets searched on the pool, each pass cut to its windows above the station's horizon, and the
// facts of every pass the filters keep made on the pool.

#include <functional>
#include <string>
#include <vector>

#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "export/PageOutput.h"
#include "export/SetModels.h"
#include "run/RunRequest.h"
#include "run/RunSlots.h"
#include "run/StretchPipeline.h"

namespace tav {

// Hands each stretch to take until it returns false; the sets' notes go to request.notes.
// slots: the chosen sets' searches (one a station and set in a run of several); models their
// models (slots.Models()), which the facts and the windows are made on.
void StreamKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
                const ExportRequest& request, SetModels& models, WorkPool& pool,
                const KeptStretch& take);

// The same for a run without a horizon mask, as one pipeline: the next stretches are searched
// while one is described and written. body makes a kept pass's text (on any thread); put gets
// each stretch's passes with their facts and texts, one stretch at a time in window order, and
// returns false to end the run there (then so does this).
using KeptBody = std::function<std::string(const PassFacts&)>;
using KeptPut = std::function<bool(const std::vector<DescribedPass>&)>;
bool PipeKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
              const ExportRequest& request, SetModels& models, WorkPool& pool, const KeptBody& body,
              const KeptPut& put);

}  // namespace tav
