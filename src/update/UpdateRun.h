#pragma once
// A whole tav-update run after the command line is read: the data folder, the
// sources to update and their report lines. Returns the exit status.

#include <cstdio>

#include "update/UpdateOptions.h"

namespace tav {

int RunUpdate(const UpdateOptions& options, std::FILE* out, std::FILE* err);

}  // namespace tav
