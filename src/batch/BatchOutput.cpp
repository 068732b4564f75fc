#include "batch/BatchOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/VisibleText.h"
#include "platform/WriteAll.h"

namespace tav {

namespace {

constexpr std::size_t kEchoLimit = 60;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string ErrnoPhrase(int error) {
    switch (error) {
        case ENOENT:
            return "not found";
        case ENOTDIR:
            return "a folder of the path is not a folder";
        case EISDIR:
            return "is a directory";
        case EACCES:
        case EPERM:
            return "no access";
        case EROFS:
            return "read-only file system";
        case ENOSPC:
        case EDQUOT:
            return "no space left";
        case ENAMETOOLONG:
            return "name too long";
        case EBADF:
            return "is closed";
        default:
            break;
    }
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string FailurePhrase(FailureCode code) {
    switch (code) {
        case FailureCode::FileNotFound:
            return "not found";
        case FailureCode::PathNotFound:
            return "folder not found";
        case FailureCode::PermissionDenied:
            return "no access";
        case FailureCode::DiskFull:
            return "no space left";
        case FailureCode::BadFileName:
            return "a name the file system refuses";
        case FailureCode::BadFileNameOrNumber:
            return "is closed";
        case FailureCode::InputPastEnd:
            return "ends too early";
        case FailureCode::DiskNotReady:
            return "no medium";
        default:
            break;
    }
    return "failed (" + std::string(FailureName(code)) + ")";
}

std::string Echoed(const std::string& raw) {
    const std::string value = VisibleText(raw);
    if (value.size() <= kEchoLimit) return value;
    // Cut at a character's start, never inside a UTF-8 sequence.
    std::size_t cut = kEchoLimit;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return value.substr(0, cut) + "...";
}

std::string FileError(const std::string& file, const std::string& what) {
    return "tav-list: " + Echoed(file) + ": " + what;
}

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
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoPhrase(errno);
    bytes.clear();
    std::vector<char> block(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return ErrnoPhrase(error);
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxElementBytes) {
            ::close(fd);
            return "larger than 64 MB, too large for an element file";
        }
        bytes.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return "";
}

BatchOutput::~BatchOutput() {
    if (ownFd_) ::close(fd_);
}

BatchOutput::Opened BatchOutput::Open(const std::string& path,
                                      const std::vector<std::string>& inputs) {
    name_ = path.empty() ? "standard output" : path;
    if (path.empty()) {
        fd_ = STDOUT_FILENO;
        if (::fcntl(fd_, F_GETFD) < 0) {
            error_ = EBADF;
            return Opened::Failed;
        }
    } else {
        // Opened without emptying it: it may be an input, which must stay whole.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error_ = errno;
            return Opened::Failed;
        }
        ownFd_ = true;
    }
    struct stat output {};
    if (::fstat(fd_, &output) != 0) {
        error_ = errno;
        return Opened::Failed;
    }
    for (const std::string& input : inputs) {
        struct stat read {};
        if (::stat(input.c_str(), &read) == 0 && SameFile(read, output)) return Opened::IsAnInput;
    }
    // A device or a pipe has nothing to empty.
    if (ownFd_ && S_ISREG(output.st_mode) && ::ftruncate(fd_, 0) != 0) {
        error_ = errno;
        return Opened::Failed;
    }
    return Opened::Ok;
}

bool BatchOutput::Write(std::string_view bytes) {
    const int error = WriteAll(fd_, bytes);
    if (error != 0) error_ = error;
    return error == 0;
}

bool BatchOutput::Close() {
    if (!ownFd_) return true;
    ownFd_ = false;
    if (::close(fd_) != 0 && errno != EINTR) {
        error_ = errno;
        return false;
    }
    return true;
}

}  // namespace tav
