/*
 * Checks an element file before a run, reads its bytes and parses them into sets. The check and
 * the read open the file separately, so a file that passed the check can still fail to be read.
 */
#include "companion/ElementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "companion/ErrorWords.h"
#include "core/WorkPool.h"
#include "elements/ElementPieces.h"

namespace tav {

namespace {

// Below this the pieces are few and the threads' start costs what they would save.
constexpr std::size_t kPooledReadBytes = 256 * 1024;

}  // namespace

ParsedElements ParseElementBytes(std::string_view bytes) {
    // From 256 KiB up the pool gets the machine's cores; below that it gets one.
    WorkPool pool(bytes.size() >= kPooledReadBytes ? MachineCores() : 1);
    return ParseElementsOn(bytes, pool, kEverySet, true);
}

std::string ElementFileProblem(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return ErrnoPhrase(errno);
    if (S_ISDIR(info.st_mode)) return ErrnoPhrase(EISDIR);
    // stat succeeds without read permission, so only opening the file shows whether it can be
    // read.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoPhrase(errno);
    ::close(fd);
    return "";
}

std::string ReadElementBytes(const std::string& hostPath, std::string& bytes) {
    return ReadDataFile(hostPath, "an element file", bytes);
}

}  // namespace tav
