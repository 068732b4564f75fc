#pragma once
// Bringing one element file up to date in three steps: decide (the target,
// the two-hour rule, the validators), fetch, apply (the check of the body, the
// safe replacement, the state).

#include <cstdio>
#include <ctime>
#include <string>

#include "update/Fetch.h"
#include "update/Report.h"
#include "update/Sources.h"
#include "update/UpdateState.h"

namespace tav {

// The public element service blocks clients that fetch the same data more
// often than this.
inline constexpr std::time_t kMinFetchInterval = 2 * 60 * 60;

struct SourceRun {
    std::string folder;  // host path of the data folder
    bool force = false;
    bool quiet = false;
    double maxAgeDays = 0.0;  // a file whose newest set is older is stale; 0: never
    FetchLimits limits;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

struct SourceResult {
    UpdateOutcome outcome = UpdateOutcome::Failed;
    bool stale = false;  // the file kept or written has only old sets
};

// Updates the source's file in the folder, prints its report line (unless
// quiet) and, for a failure or a stale file, a message on err naming the
// source and what was wrong. The state gains what the server said and is
// saved when it changed.
SourceResult UpdateSource(const Source& source, const SourceRun& run, UpdateState& state);

}  // namespace tav
