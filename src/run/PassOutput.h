#pragma once
// tav-list's precise outputs of the window's passes: found, filtered and written in the chosen
// format as they come (or, for a format that needs the whole window, drawn once every pass is
// in); the search runs on a pool of threads and the bytes are the same for any size of pool.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "run/RunRequest.h"

namespace tav {

// The passes of the chosen sets in AOS order, written as they are found;
// false when the sink refused bytes.
bool StreamPrecisePassOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink);
bool StreamPrecisePassOutput(const SatelliteTable& table, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink);
// The same, whole, on one thread. table and track are text in the context's
// encoding; csv, json, ics, svg and html UTF-8.
std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request);

}  // namespace tav
