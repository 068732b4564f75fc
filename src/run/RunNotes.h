#pragma once
// The lines a run says on standard error of the sets its model refused or that gave out
// inside the window.

#include <vector>

#include "events/PassStream.h"
#include "run/RunRequest.h"

namespace tav {

// Adds each note's line to request.notes (when the run keeps them), naming its set of sets.
void ReportNotes(const ExportRequest& request, const std::vector<SearchSet>& sets,
                 const std::vector<SetNote>& notes);

}  // namespace tav
