#pragma once
// The kept passes of a run's chosen sets, a stretch of the window at a time in AOS order, as one
// pipeline: the next stretches are searched while one is written, each pass cut to its windows
// above the station's horizon and the facts and texts of every pass the filters keep made on
// the pool.

#include <functional>
#include <vector>

#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "export/SetModels.h"
#include "run/RunRequest.h"
#include "run/RunSlots.h"
#include "run/StretchPipeline.h"

namespace tav {

// What the run makes of a kept pass beside its facts (its text, say): on any thread, with the
// pass's set held.
using KeptDescribe = std::function<void(const PrecisePass&, DescribedPass&)>;
// Each stretch's passes (or windows above the mask) with what was made of them, one stretch at a
// time in window order; a pass left out has no facts. False ends the run there.
using KeptPut =
    std::function<bool(const std::vector<const PrecisePass*>&, std::vector<DescribedPass>&)>;

// Optional: what describe costs for a pass (StretchSteps::weight).
using KeptWeight = std::function<double(const PrecisePass&, std::size_t, std::size_t)>;

// slots: the chosen sets' searches (one a station and set in a run of several); models their
// models (slots.Models()), which the facts and the windows are made on. The sets' notes go to
// request.notes. False when put ended the run.
bool PipeKept(const std::vector<SearchSet>& chosen, const RunSlots& slots,
              const ExportRequest& request, SetModels& models, WorkPool& pool,
              const KeptDescribe& describe, const KeptPut& put, const KeptWeight& weight = {});

}  // namespace tav
