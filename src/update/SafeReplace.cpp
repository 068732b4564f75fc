#include "update/SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/ChannelStreams.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/WriteAll.h"

namespace tav {

namespace {

std::string FolderOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The rename is only lasting once the folder itself is on the disk.
void SyncFolder(const std::string& hostPath) {
    const int fd = ::open(FolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// ".NAME.XXXXXX" beside the file, with the old file's permissions, written
// and synced; removed again when any step fails.
std::string WriteTemporaryBeside(const std::string& hostPath, std::string_view bytes) {
    const std::size_t slash = hostPath.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = hostPath.substr(0, base) + "." + hostPath.substr(base) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) Fail(FailureForErrno(errno));
    struct stat old {};
    ::fchmod(fd, ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail(FailureForErrno(error));
    }
    return temporary;
}

}  // namespace

std::string BackupName(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t point = hostPath.rfind('.');
    const std::size_t stemEnd =
        point == std::string::npos || point < base ? hostPath.size() : point;
    return hostPath.substr(0, stemEnd) + ".BAK";
}

void ReplaceFile(const std::string& hostPath, std::string_view bytes) {
    // The writer unlinks its temporary file when a write fails or it is
    // dropped without Close; Close syncs and renames.
    std::unique_ptr<OutputChannel> out = OpenFileOutput(hostPath, true);
    out->Write(bytes);
    out->Close();
    SyncFolder(hostPath);
}

void ReplaceKeepingBackup(const std::string& hostPath, std::string_view bytes) {
    // The new body is whole and synced before anything moves: a failure up to
    // here leaves the file and its older backup as they were.
    const std::string temporary = WriteTemporaryBeside(hostPath, bytes);
    struct stat info {};
    const bool hadFile = ::lstat(hostPath.c_str(), &info) == 0;
    const std::string backup = BackupName(hostPath);
    // Renames, not copies: the old file becomes the backup whole, on any file system.
    if (hadFile && ::rename(hostPath.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(FailureForErrno(error));
    }
    if (::rename(temporary.c_str(), hostPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        if (hadFile) ::rename(backup.c_str(), hostPath.c_str());
        Fail(FailureForErrno(error));
    }
    SyncFolder(hostPath);
}

void ProbeWritable(const std::string& hostPath) {
    std::unique_ptr<OutputChannel> probe = OpenFileOutput(hostPath, true);
    // Dropped unclosed: the temporary file goes and the old file stays.
}

std::string FailureInWords(FailureCode code) {
    switch (code) {
        case FailureCode::PermissionDenied:
            return "no write access to the data folder";
        case FailureCode::DiskFull:
            return "the disk is full";
        case FailureCode::PathNotFound:
            return "the data folder is missing";
        case FailureCode::FileNotFound:
            return "a file is missing";
        case FailureCode::BadFileName:
            return "the file system refuses the name";
        case FailureCode::DiskNotReady:
            return "the disk cannot be read";
        default:
            return "the file cannot be written (failure " + std::to_string(static_cast<int>(code)) +
                   ")";
    }
}

}  // namespace tav
