#pragma once
// A tav-list run from its options: the plan, the element file read whole, and
// the text listing (the bytes the file destination of "Create Lists" writes)
// or the precise outputs, each error a line on standard error.

#include <string>

#include "batch/BatchOptions.h"

namespace tav {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// "tav-list: why" and the usage line; kExitUsage.
int UsageError(const std::string& why);
// "tav-list: FILE: what", as for the file a failure names; kExitFailure.
int FileFailure(const std::string& file, const std::string& what);

// The whole run, each failure said on standard error; the exit status.
int RunBatch(const BatchOptions& options);

}  // namespace tav
