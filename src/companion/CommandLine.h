#pragma once
// The frame of the companions' command lines (tav-list, tav-track): CLI11
// reads the texts, the program checks them, and every refusal is one line.

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tav {

enum class CommandLineRead { Parsed, Help, Refused };

// Parses args into app; on Refused, why holds the one-line reason.
CommandLineRead ReadCommandLine(CLI::App& app, const std::vector<std::string>& args,
                                std::string& why);
// A flag given "=false" or "=0" reads as the flag left out: "--utc takes no
// value" for the first such flag, "" when none.
std::string FlagGivenAValue(const CLI::App& app,
                            const std::vector<std::pair<const char*, bool>>& flags);
// What app left over after the options, with file the one ELEMENTFILE: an
// unknown option, a second file or no file; "" when all is well.
std::string ElementFileProblem(const CLI::App& app, const std::string& file);

}  // namespace tav
