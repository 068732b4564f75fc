#pragma once
// tav-update's command line.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tav {

inline constexpr int kUpdateExitFailed = 1;
inline constexpr int kUpdateExitUsage = 2;
// Nothing failed, but a file's newest set is older than --max-age.
inline constexpr int kUpdateExitStale = 3;

struct UpdateOptions {
    std::optional<std::string> dir;
    std::vector<std::string> sources;  // names or URLs, in the order given
    std::optional<std::string> sourcesFile;
    bool force = false;
    bool list = false;
    bool quiet = false;
    double maxAgeDays = 14.0;  // 0: no stale warning
};

struct UpdateParse {
    // Set when the program ends here: 0 after --help or --version (printed to
    // out), 2 after a usage error (one line "tav-update: ..." on err).
    std::optional<int> exitStatus;
    UpdateOptions options;
};

// The help text --help prints: every line within 80 columns.
std::string UpdateHelpText();

UpdateParse ParseUpdateOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace tav
