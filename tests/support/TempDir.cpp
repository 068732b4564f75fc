/*
 * Makes a unique folder and moves the whole process into it, then undoes both. As the current
 * directory is shared, nested objects must go in reverse order of creation.
 */
#include "TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace tav {

TempDir::TempDir() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tav-test-XXXXXX").string();
    // mkdtemp replaces the six X's in pattern itself, which then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
        dir = std::filesystem::temp_directory_path();
        return;
    }
    dir = pattern;
    std::filesystem::current_path(dir);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    // After a failed creation dir is the system's temporary folder; the prefix check keeps that
    // from being deleted.
    if (dir.filename().string().rfind("tav-test-", 0) == 0) {
        std::filesystem::remove_all(dir, ignored);
    }
}

void TempDir::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = dir / name;
    // Lets name contain subfolders, which are created as needed.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << target;
}

std::string TempDir::ReadFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << (dir / name);
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tav
