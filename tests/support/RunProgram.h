#pragma once
// Running one of the real programs the way a script would, without a shell.

#include <filesystem>
#include <string>
#include <vector>

namespace tav {

// Runs args[0] with args in dir; its exit status, -1 when it did not exit.
int RunIn(const std::filesystem::path& dir, std::vector<std::string> args);

}  // namespace tav
