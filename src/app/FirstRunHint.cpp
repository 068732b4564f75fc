/*
 * Builds the texts that help a user whose start found no usable settings, with the examples folder
 * looked up relative to the program's own path.
 */
#include "app/FirstRunHint.h"

#include <system_error>

namespace tav {

std::filesystem::path ExamplesFolder(const std::filesystem::path& programPath) {
    namespace fs = std::filesystem;
    const fs::path bin = programPath.parent_path();
    std::error_code error;
    for (const fs::path& candidate :
         {bin / ".." / "share" / "doc" / "tav" / "examples", bin / ".." / "demo"}) {
        // Passing error makes a missing folder count as no match instead of throwing. For
        // /usr/bin/tav the first candidate resolves to /usr/share/doc/tav/examples.
        if (fs::is_regular_file(candidate / "ZEVIRI.SQF", error)) {
            return fs::weakly_canonical(candidate, error);
        }
    }
    // Returned without checking that it exists.
    return "/usr/share/doc/tav/examples";
}

std::string MissingSettingsHint(const std::filesystem::path& examples) {
    const std::string folder = examples.string();
    return "tav: start in a folder with a ZEVIRI.SQF, such as a copy of the examples: cp -r " +
           folder + " ~/tav-demo && cd ~/tav-demo && tav (see tav --help)";
}

std::string UnreadableSettingsHint() {
    return "tav: ZEVIRI.SQF cannot be read as settings: it needs eight lines, each value in "
           "its range (see tav(1))";
}

}  // namespace tav
