#pragma once
// tav-list --track: the rows along each chosen set's next passes, as text, named records or
// sky plots (or the world map), the sets searched and the rows made on the pool, the same
// bytes for any size of pool.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "run/RunRequest.h"

namespace tav {

struct TrackOutput {
    int satellites = 0;   // that match the pattern and the filter
    bool written = true;  // false: the sink refused bytes
    std::string text;     // PassTrackOutput only
    // svg: the satellites that got no plot, a line each for standard error
    // (the text track lists them after its rows).
    std::string unplotted;
};
// The tracks of each chosen set in table order, each set searched only as far
// as its own passes need; then a line for each set without a pass.
TrackOutput StreamPassTrackOutput(const SatelliteTable& table, const ExportRequest& request,
                                  WorkPool& pool, const OutputSink& sink);
// The same for sets already chosen (ChosenSets with the track's pattern), of any number.
TrackOutput StreamPassTrackOutput(const std::vector<SearchSet>& chosen,
                                  const ExportRequest& request, WorkPool& pool,
                                  const OutputSink& sink);
TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request);

}  // namespace tav
