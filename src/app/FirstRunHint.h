#pragma once
// The line a user sees on stderr after TAV ended for want of ZEVIRI.SQF:
// where a ready folder to start from is and how to start there, or, when the
// file is there, that its lines are what failed.

#include <filesystem>
#include <string>

namespace tav {

// The examples beside the program that runs from programPath: an installed
// TAV's share/doc/tav/examples, a source tree's demo/ (for build/tav), or the
// package's place when neither is found.
std::filesystem::path ExamplesFolder(const std::filesystem::path& programPath);

// One line, no line end.
std::string MissingSettingsHint(const std::filesystem::path& examples);
// The line when ZEVIRI.SQF is there but its lines cannot be taken (cut short,
// a number beyond its field such as 1E+39, a colour the console refuses).
std::string UnreadableSettingsHint();

}  // namespace tav
