#pragma once
// The frame of the companions' command lines (tav-list, tav-track): CLI11
// reads the texts, the program checks them, and every refusal is one line.

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tav {

enum class CommandLineRead { Parsed, Help, Refused };

// The start every companion's parse shares: args read into app, then no flag
// of flags given "=false" or "=0" (which would read as the flag left out).
// On Refused, why holds the one-line reason ("--utc takes no value").
CommandLineRead StartCommandLine(CLI::App& app, const std::vector<std::string>& args,
                                 const std::vector<std::pair<const char*, const bool*>>& flags,
                                 std::string& why);
// What app left over after the options, with file the one ELEMENTFILE: an
// unknown option, a second file or no file; "" when all is well.
std::string ElementFileProblem(const CLI::App& app, const std::string& file);

}  // namespace tav
