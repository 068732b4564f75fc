/*
 * Reads whole fixture files as raw bytes, from a given path or from the two folders the build
 * names, and throws rather than return a partial text.
 */
#include "support/Fixture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tav {

std::string FixtureText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the test fixture " + path.string() + ": " +
                                 std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no error: only text gets its failbit set, and "" is returned.
    if (in.bad()) throw std::runtime_error("cannot read the test fixture " + path.string());
    return text.str();
}

std::string TestDataFile(const std::string& name) {
    return FixtureText(std::filesystem::path(TAV_TEST_DATA_DIR) / name);
}

std::string DemoFile(const std::string& name) {
    return FixtureText(std::filesystem::path(TAV_SOURCE_DIR) / "demo" / name);
}

}  // namespace tav
