#pragma once
// Which passes a run keeps: the filters on each pass, and with the sky worked out its visible
// part and brightness, which --visible and --max-magnitude choose by.

#include <optional>

#include "export/PassReport.h"
#include "export/SetModels.h"
#include "model/PassTypes.h"
#include "run/RunRequest.h"

namespace tav {

// The minute of the listing's day at which a pass rises.
int AosMinuteOfDay(const TimeScale& scale, double aosUtc);

// The facts of a pass the filters keep, with its visibility when the run works it out (and the
// writer says it, or --visible chooses by it); none for a pass left out.
// The pass's set and sky are its slot's in models.
std::optional<PassFacts> KeptFacts(const ExportRequest& request, SetModels& models,
                                   const PrecisePass& pass, bool written = true);

// With --between, a set's search goes on only where a wanted AOS can come; none without it.
AosGate BetweenGate(const ExportRequest& request);

}  // namespace tav
