#pragma once
// What tav-list's options say together, once each is read: the combinations that mean nothing
// refused with the reason, and the values one option sets for another.

#include <CLI/CLI.hpp>
#include <string>

#include "batch/BatchOptions.h"

namespace tav {

// "" when the options go together; else why not.
std::string CheckTogether(const CLI::App& app, BatchOptions& options);

}  // namespace tav
