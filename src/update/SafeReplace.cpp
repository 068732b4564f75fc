#include "update/SafeReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/ChannelStreams.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"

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
    std::ifstream old(hostPath, std::ios::binary);
    if (old) {
        // A copy, not a link: the data folder may be on a file system without links.
        const std::string previous((std::istreambuf_iterator<char>(old)),
                                   std::istreambuf_iterator<char>());
        if (!old.eof() && old.fail()) Fail(FailureCode::DiskNotReady);
        ReplaceFile(BackupName(hostPath), previous);
    }
    ReplaceFile(hostPath, bytes);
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
