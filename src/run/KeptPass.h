#pragma once
// Which passes a run keeps: the filters on each pass, and with the sky worked out its visible
// part and brightness, which --visible and --max-magnitude choose by.

#include <memory>
#include <optional>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "export/PassReport.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"
#include "run/RunRequest.h"

namespace tav {

// The run's observer, joined from the context's place and height.
Observer ObserverOf(const ExportContext& context);
// The request's model of one set.
std::unique_ptr<OrbitModel> ModelOf(const ExportContext& context, const ElementSet& set);

// The minute of the listing's day at which a pass rises.
int AosMinuteOfDay(const TimeScale& scale, double aosUtc);

// The facts of a pass the filters keep, with its visibility when the run works it out (and the
// writer says it, or --visible chooses by it); none for a pass left out.
std::optional<PassFacts> KeptFacts(const ExportRequest& request, const ElementSet& set,
                                   const PrecisePass& pass, bool written = true);

// With --between, a set's search goes on only where a wanted AOS can come; none without it.
AosGate BetweenGate(const ExportRequest& request);

}  // namespace tav
