#pragma once
// tav-list --shared: each chosen set searched from every station on the pool, its windows above
// each station's horizon intersected, and the shared windows written in start order (ties in the
// sets' order), the same bytes for any size of pool.

#include <vector>

#include "core/WorkPool.h"
#include "export/SharedWriter.h"
#include "run/RunRequest.h"

namespace tav {

// The shared windows of one set from the stations over the context's window, in time order.
std::vector<SharedWindow> SharedWindowsOfSet(const ExportContext& context,
                                             const std::vector<RunStation>& stations,
                                             const SearchSet& entry,
                                             std::vector<SetNote>* notes = nullptr);

// request.filter's --min-elevation holds for every station's highest elevation, --between
// for the start; false when the sink refused bytes.
bool StreamSharedOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                        const std::vector<RunStation>& stations, WorkPool& pool,
                        const OutputSink& sink);

}  // namespace tav
