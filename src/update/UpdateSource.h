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
    FetchLimits limits;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// Updates the source's file in the folder, prints its report line (unless
// quiet) and, for a failure, a message naming the source and what was wrong.
// The state gains what the server said and is saved when it changed.
UpdateOutcome UpdateSource(const Source& source, const SourceRun& run, UpdateState& state);

}  // namespace tav
