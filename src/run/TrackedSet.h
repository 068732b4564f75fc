#pragma once
// One set of a track run, a job of the pool: its next passes the filters keep, searched only as
// far as they need, and each pass's rows with the sky, magnitudes and Doppler along them.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/PassStream.h"
#include "export/SetModels.h"
#include "export/TrackWriter.h"
#include "run/RunRequest.h"

namespace tav {

// The passes of one set that its track follows.
struct SetPasses {
    std::vector<PrecisePass> passes;
    std::string withoutPass;  // the line for a set without a pass to track
    std::string unplotted;    // the same for standard error, when the track is drawn
    std::vector<SetNote> notes;
};

// models: the run's, where the set's windows and facts are made; its search has a model of
// its own.
SetPasses PassesOf(const ExportRequest& request, const SearchSet& chosen, SetModels& models);

// One pass's track, the number-th of count, on its set's model in models.
TrackedPass TrackOf(const ExportRequest& request, SetModels& models, const PrecisePass& pass,
                    int number, int count);

}  // namespace tav
