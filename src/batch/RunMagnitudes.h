#pragma once
// The magnitudes a tav-list run uses: the file --magnitudes names, else SATMAG.TXT in the data
// folder ZEVIRI.SQF names when there is one; only for a run that works visibility out.

#include <memory>
#include <string>

#include "batch/BatchOptions.h"
#include "batch/RunPlan.h"
#include "companion/Magnitudes.h"

namespace tav {

// Whether the precise outputs work visibility out: always with SGP4; the listing model's
// outputs keep their bytes unless visibility or magnitudes are asked for.
bool RunWorksVisibilityOut(const BatchOptions& options);

struct RunMagnitudes {
    std::shared_ptr<const MagnitudeTable> table;  // none: no file, every magnitude empty
    std::string hostPath;                         // the file read, "" when none
    std::string failure;                          // the line for stderr when the file fails
};

// The file read; a skipped line count goes to stderr as one line.
RunMagnitudes ReadRunMagnitudes(const BatchOptions& options, const RunPlan& plan);

}  // namespace tav
