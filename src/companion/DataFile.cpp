/*
 * Finds a data file by name in a folder, reads it into memory under the size cap, and turns a text
 * field into a number. Failures come back as phrases rather than exceptions, with the empty string
 * meaning success for a read and no match for a search. A read that fails leaves the caller's
 * buffer empty, so partial content is never seen.
 */
#include "companion/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "companion/ErrorWords.h"

namespace tav {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: toupper is undefined for a negative char, which bytes above 127
               // can be.
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ReadDataFile(const std::string& hostPath, std::string_view kind, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoPhrase(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // The error is saved before close, which may overwrite errno. If fstat failed, info is
        // still zeroed, so the directory test is false and errno is taken.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return ErrnoPhrase(error);
    }
    // Room for the whole file at once, within the cap; a file that grows meanwhile still reads.
    bytes.reserve(static_cast<std::size_t>(
        std::min<off_t>(std::max<off_t>(info.st_size, 0), kMaxDataFileBytes)));
    std::vector<char> block(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        // A read interrupted by a signal has taken nothing and is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return ErrnoPhrase(error);
        }
        if (got == 0) break;
        // The cap is checked against the bytes really read, not the size fstat gave, so a file
        // that grows is still stopped. Exactly 64 MB is accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxDataFileBytes) {
            ::close(fd);
            bytes.clear();
            return "larger than 64 MB, too large for " + std::string(kind);
        }
        bytes.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return "";
}

std::optional<double> FiniteNumber(std::string_view text) {
    // from_chars takes a minus sign but no plus, so a leading plus is dropped here.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "4.0x" is refused. from_chars also reads
    // "inf" and "nan", which the finite test turns away.
    if (text.empty() || error != std::errc() || ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string FindDataFile(const std::string& folderHostPath, std::string_view dosName) {
    namespace fs = std::filesystem;
    const fs::path folder = folderHostPath.empty() ? fs::path(".") : fs::path(folderHostPath);
    std::error_code error;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A separate error code keeps one entry whose type cannot be read from ending the whole
        // search.
        std::error_code kindError;
        if (SameLetters(name, dosName) && it->is_regular_file(kindError)) matches.push_back(name);
    }
    if (matches.empty()) return "";
    // Directory order is arbitrary; sorting makes the choice repeatable when names differ only in
    // case.
    std::sort(matches.begin(), matches.end());
    const auto exact = std::find(matches.begin(), matches.end(), dosName);
    const std::string& chosen = exact != matches.end() ? *exact : matches.front();
    // With no folder given, the bare name is returned, without a leading "./".
    return folderHostPath.empty() ? chosen : (folder / chosen).string();
}

}  // namespace tav
