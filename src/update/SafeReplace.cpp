#include "update/SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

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
std::string TemporaryPattern(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return hostPath.substr(0, base) + "." + hostPath.substr(base) + ".XXXXXX";
}

std::string WriteTemporaryBeside(const std::string& hostPath, std::string_view bytes) {
    std::string temporary = TemporaryPattern(hostPath);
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

// A free name ".NAME.XXXXXX" beside hostPath, for a link to be made there.
std::string FreeNameBeside(const std::string& hostPath, int& error) {
    std::string name = TemporaryPattern(hostPath);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return "";
    }
    ::close(fd);
    ::unlink(name.c_str());
    return name;
}

// The bytes of from into a new file at to; 0 or the errno.
int CopyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat info {};
    ::fstat(in, &info);
    const int out =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    std::vector<char> block(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        error = WriteAll(out, std::string_view(block.data(), static_cast<std::size_t>(got)));
        if (error != 0) break;
    }
    if (error == 0 && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error != 0) ::unlink(to.c_str());
    return error;
}

// hostPath's present file becomes its backup as well, replacing the older
// backup in one rename; by a hard link, or a copy where the file system has
// none. 0 or the errno.
int MakeBackup(const std::string& hostPath) {
    const std::string backup = BackupName(hostPath);
    int error = 0;
    const std::string second = FreeNameBeside(backup, error);
    if (second.empty()) return error;
    if (::linkat(AT_FDCWD, hostPath.c_str(), AT_FDCWD, second.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        error = errno;
        if (error != EPERM && error != EXDEV && error != EOPNOTSUPP && error != EMLINK) {
            return error;
        }
        if ((error = CopyFile(hostPath, second)) != 0) return error;
    }
    if (::rename(second.c_str(), backup.c_str()) != 0) {
        error = errno;
        ::unlink(second.c_str());
        return error;
    }
    return 0;
}

}  // namespace

std::string BackupName(const std::string& hostPath) { return hostPath + ".BAK"; }

void ReplaceFile(const std::string& hostPath, std::string_view bytes) {
    // The writer unlinks its temporary file when a write fails or it is
    // dropped without Close; Close syncs and renames.
    std::unique_ptr<OutputChannel> out = OpenFileOutput(hostPath, true);
    out->Write(bytes);
    out->Close();
    SyncFolder(hostPath);
}

void ReplaceKeepingBackup(const std::string& hostPath, std::string_view bytes,
                          const std::function<void(ReplaceStep)>& after) {
    // The new body is whole and synced before anything moves: a failure up to
    // here leaves the file and its older backup as they were.
    const std::string temporary = WriteTemporaryBeside(hostPath, bytes);
    if (after) after(ReplaceStep::NewWritten);
    struct stat info {};
    if (::lstat(hostPath.c_str(), &info) == 0) {
        // The backup is a second name of the present file, never the name
        // taken away from it: a kill at any point leaves an element file.
        const int error = MakeBackup(hostPath);
        if (error != 0) {
            ::unlink(temporary.c_str());
            Fail(FailureForErrno(error));
        }
        if (after) after(ReplaceStep::BackupMade);
    }
    if (::rename(temporary.c_str(), hostPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(FailureForErrno(error));
    }
    SyncFolder(hostPath);
    if (after) after(ReplaceStep::NewInPlace);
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
