// Where the line after a missing ZEVIRI.SQF sends a user: the examples
// beside the program that runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/FirstRunHint.h"
#include "support/TempDir.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

TEST(FirstRunHint, NamesTheExamplesBesideTheProgram) {
    struct Case {
        const char* settingsAt;  // "" none
        const char* program;
        std::string examples;  // "" the package's place
    };
    const Case cases[] = {
        {"usr/local/share/doc/tav/examples/ZEVIRI.SQF", "usr/local/bin/tav",
         "usr/local/share/doc/tav/examples"},
        {"src/demo/ZEVIRI.SQF", "src/build/tav", "src/demo"},
        // A folder without the settings file is no set of examples.
        {"opt/share/doc/tav/examples/NASA50.TXT", "opt/bin/tav", ""},
        {"", "anywhere/tav", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path root = fs::canonical(dir.path());
        dir.WriteFile(c.program, "");
        if (*c.settingsAt != '\0') dir.WriteFile(c.settingsAt, "x");
        const fs::path expected =
            c.examples.empty() ? fs::path("/usr/share/doc/tav/examples") : root / c.examples;
        EXPECT_EQ(ExamplesFolder(root / c.program), expected) << c.program;
    }
}

}  // namespace
}  // namespace tav
