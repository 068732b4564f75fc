#pragma once
// The files tests are built on (tests/data, demo/). A missing or unreadable
// one throws, which GoogleTest reports as the test's failure with the file's
// name: a test never goes on with an empty text, nor indexes lines that were
// never read.

#include <filesystem>
#include <string>

namespace tav {

// The bytes of a fixture file at path.
std::string FixtureText(const std::filesystem::path& path);
// A file of tests/data, e.g. "real_tle_50.txt".
std::string TestDataFile(const std::string& name);
// A file of demo/, e.g. "AMSAT.TXT".
std::string DemoFile(const std::string& name);

}  // namespace tav
