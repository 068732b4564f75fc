#include "batch/BatchOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/OutOfMemory.h"
#include "platform/VisibleText.h"
#include "platform/WriteAll.h"

namespace tav {

namespace {

// Inode numbers repeat from one file system to another, so the device must match too.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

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

std::string FileError(const std::string& file, const std::string& what) {
    return "tav-list: " + Echoed(file) + ": " + what;
}

BatchOutput::~BatchOutput() {
    if (ownFd_) ::close(fd_);
    Discard();
}

void BatchOutput::Discard() {
    if (temporary_.empty()) return;
    RemoveOnOutOfMemory(nullptr);
    ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool BatchOutput::OpenTemporary(const std::string& target, const struct stat* existing) {
    // Beside the target, so that the rename stays on one file system.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string path = folder + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";
    // A stop signal between the file's making and its naming would leave it behind.
    HoldStopSignals();
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        ReleaseStopSignals();
        return false;
    }
    ownFd_ = true;
    temporary_ = path;
    target_ = target;
    RemoveOnOutOfMemory(temporary_.c_str());
    ReleaseStopSignals();
    // The file keeps its mode; a new one gets what open() would give it.
    mode_t mode = 0;
    if (existing) {
        mode = existing->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

BatchOutput::Opened BatchOutput::Open(const std::string& path,
                                      const std::vector<std::string>& inputs) {
    name_ = path.empty() ? "standard output" : path;
    struct stat output {};
    bool exists = true;
    if (path.empty()) {
        fd_ = STDOUT_FILENO;
        if (::fcntl(fd_, F_GETFD) < 0 || ::fstat(fd_, &output) != 0) {
            error_ = errno;
            return Opened::Failed;
        }
    } else if (::stat(path.c_str(), &output) != 0) {
        if (errno != ENOENT) {
            error_ = errno;
            return Opened::Failed;
        }
        exists = false;
    }
    if (exists) {
        for (const std::string& input : inputs) {
            struct stat read {};
            if (::stat(input.c_str(), &read) == 0 && SameFile(read, output)) {
                return Opened::IsAnInput;
            }
        }
    }
    if (path.empty()) return Opened::Ok;
    if (exists && S_ISDIR(output.st_mode)) {
        error_ = EISDIR;
        return Opened::Failed;
    }
    // A device or a pipe is written as it is: there is nothing to replace. So is
    // a descriptor's name (/dev/stdout, /proc/self/fd/1), which stands for
    // whatever the descriptor is open on.
    const bool descriptor = path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
    if (exists && (!S_ISREG(output.st_mode) || descriptor)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            return Opened::Failed;
        }
        ownFd_ = true;
        if (S_ISREG(output.st_mode) && ::ftruncate(fd_, 0) != 0) {
            error_ = errno;
            return Opened::Failed;
        }
        return Opened::Ok;
    }
    // The listing is written to a temporary file beside the output and renamed
    // over it at the end: a run that fails leaves the earlier file whole. A
    // link is followed, so that the file it names is replaced and the link stays.
    std::string target = path;
    if (exists) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved) {
            target = resolved;
            std::free(resolved);
        }
    }
    if (OpenTemporary(target, exists ? &output : nullptr)) return Opened::Ok;
    const int error = error_;
    if (ownFd_) ::close(fd_);
    ownFd_ = false;
    Discard();
    // A file that may be written in a folder that may not: written in place, as before.
    if (exists && (error == EACCES || error == EPERM)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ >= 0) {
            ownFd_ = true;
            return Opened::Ok;
        }
        error_ = errno;
    }
    return Opened::Failed;
}

bool BatchOutput::Write(std::string_view bytes) {
    const int error = WriteAll(fd_, bytes);
    if (error != 0) {
        error_ = error;
        return false;
    }
    written_ += bytes.size();
    // The disk starts on the bytes as they come, so that the sync before the rename finds
    // little left to write; a failure here is the sync's to report.
    if (!temporary_.empty() && written_ - flushed_ >= kWriteBehindBytes) {
        ::sync_file_range(fd_, static_cast<off64_t>(flushed_),
                          static_cast<off64_t>(written_ - flushed_), SYNC_FILE_RANGE_WRITE);
        flushed_ = written_;
    }
    return true;
}

bool BatchOutput::Close() {
    if (!ownFd_) return true;
    ownFd_ = false;
    // The bytes reach the disk before the name moves to them.
    const bool synced = temporary_.empty() || ::fsync(fd_) == 0;
    const int syncError = errno;
    if (::close(fd_) != 0 && errno != EINTR) {
        error_ = errno;
        Discard();
        return false;
    }
    if (!synced) {
        error_ = syncError;
        Discard();
        return false;
    }
    if (temporary_.empty()) return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        Discard();
        return false;
    }
    RemoveOnOutOfMemory(nullptr);
    temporary_.clear();
    return true;
}

}  // namespace tav
