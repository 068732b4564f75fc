/*
 * Gives a fuzz target a temporary working folder of its own, removed again at normal exit.
 * EnterScratchFolder has to run before WriteScratchFile, whose relative names otherwise land in
 * the caller's folder.
 */
#include "FuzzKit.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tav::fuzz {

namespace {

std::filesystem::path scratch;

void RemoveScratch() {
    std::error_code ignored;
    // Leaves the folder before it is deleted.
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratch, ignored);
}

bool IsFolder(const char* path) {
    struct stat info {};
    return path != nullptr && *path != '\0' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void EnterScratchFolder() {
    const char* base = std::getenv("TAV_FUZZ_TMP");
    if (!IsFolder(base)) base = IsFolder("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tav-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in pattern itself, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) Broken("cannot make a scratch folder in", base);
    scratch = pattern;
    std::filesystem::current_path(scratch);
    std::atexit(RemoveScratch);
}

void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) Broken("cannot write", name);
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose writes out buffered data and can fail even after a complete fwrite.
    if (std::fclose(file) != 0 || !written) Broken("cannot write", name);
}

}  // namespace tav::fuzz
