#include "update/FileWords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tav {

std::string ErrnoInWords(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "not found";
        case EACCES:
        case EPERM:
            return "no access";
        case EISDIR:
            return "is a directory";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "no space left";
        default: {
            std::string words = std::strerror(error);
            if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] += 'a' - 'A';
            return words;
        }
    }
}

std::string ReadWholeFile(const std::string& path, std::string& text, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoInWords(errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ErrnoInWords(EISDIR);
    }
    text.clear();
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return ErrnoInWords(error);
        }
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            text.clear();
            return "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
        }
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return "";
}

std::string EchoedValue(const std::string& value, std::size_t max) {
    if (value.size() <= max) return value;
    return value.substr(0, max) + "...";
}

}  // namespace tav
