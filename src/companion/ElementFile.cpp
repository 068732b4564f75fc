#include "companion/ElementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "companion/ErrorWords.h"

namespace tav {

std::string ElementFileProblem(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return ErrnoPhrase(errno);
    if (S_ISDIR(info.st_mode)) return ErrnoPhrase(EISDIR);
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoPhrase(errno);
    ::close(fd);
    return "";
}

std::string ReadElementBytes(const std::string& hostPath, std::string& bytes) {
    return ReadDataFile(hostPath, "an element file", bytes);
}

}  // namespace tav
