#pragma once
// What tav-update's tests share: a data folder in a temporary directory, runs
// of tav-update in the test process, and the look at the folder afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "update/UpdateOptions.h"
#include "update/UpdateRun.h"

namespace tav {

struct UpdateResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string TestDataFile(const std::string& name) {
    return FileBytes(std::filesystem::path(TAV_TEST_DATA_DIR) / name);
}

inline std::string DemoFile(const std::string& name) {
    return FileBytes(std::filesystem::path(TAV_SOURCE_DIR) / "demo" / name);
}

// tav-update with these arguments, in this process, its output caught. The
// test data are from 2018: without a --max-age of the test's own, the stale
// warning is off.
inline UpdateResult RunUpdateWith(std::vector<std::string> args) {
    if (std::find(args.begin(), args.end(), "--max-age") == args.end()) {
        args.insert(args.begin(), {"--max-age", "0"});
    }
    args.insert(args.begin(), "tav-update");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    UpdateResult result;
    const UpdateParse parse =
        ParseUpdateOptions(static_cast<int>(argv.size()), argv.data(), out, err);
    result.status = parse.exitStatus ? *parse.exitStatus : RunUpdate(parse.options, out, err);
    std::fclose(out);
    std::fclose(err);
    result.out.assign(outText, outSize);
    result.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return result;
}

// The names in a folder that are not element files, backups or the state:
// a temporary file left behind shows here.
inline std::vector<std::string> StrayFiles(const std::filesystem::path& folder) {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.' && name != ".tav-update") stray.push_back(name);
    }
    return stray;
}

inline void SetAgeSeconds(const std::filesystem::path& path, long seconds) {
    const std::time_t then = std::time(nullptr) - seconds;
    const timeval times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

inline std::time_t ModifiedAt(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// A temporary directory with a data folder DATA in it, a configuration
// folder of its own (config/tav, not made: the user's own sources file and
// settings stay out of every test), and no proxy between tav-update and the
// test's own server.
class UpdateFolder : public ::testing::Test {
protected:
    UpdateFolder() {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
        ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        std::filesystem::create_directory(data);
    }
    ~UpdateFolder() override {
        EXPECT_EQ(StrayFiles(data), std::vector<std::string>{});
        if (oldConfigHome.empty()) {
            ::unsetenv("XDG_CONFIG_HOME");
        } else {
            ::setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
        }
    }

    TempDir dir;
    std::filesystem::path data = dir.path() / "DATA";
    std::filesystem::path config = dir.path() / "config" / "tav";
    std::string oldConfigHome;
};

}  // namespace tav
