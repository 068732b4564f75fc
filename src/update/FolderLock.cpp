#include "update/FolderLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "update/BodyCheck.h"
#include "update/Fetch.h"
#include "update/FileWords.h"
#include "update/SafeReplace.h"
#include "update/UpdateState.h"

namespace tav {

namespace {

constexpr long kPollMs = 50;

void SleepMs(long ms) {
    const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
}

// The six characters mkostemp puts in place of XXXXXX.
bool IsTemporarySuffix(const char* text) {
    // Seven characters with the dot, as in ".aB3xYz".
    if (std::strlen(text) != 7 || text[0] != '.') return false;
    for (int i = 1; i < 7; ++i) {
        const char c = text[i];
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

// An older run killed between moving an element file away and renaming its
// new body into place left no file but a complete body: that body is put in
// place, never thrown away. Any other leftover is only removed.
bool RecoveredInPlace(const std::string& leftover, const std::string& element, BodyKind kind) {
    struct stat info {};
    if (::lstat(element.c_str(), &info) == 0 || errno != ENOENT) return false;
    if (::strcasecmp(element.c_str() + element.size() - 4, ".BAK") == 0) return false;
    std::string bytes;
    if (!ReadWholeFile(leftover, bytes, kMaxBodyBytes).empty()) return false;
    if (!CheckBody(kind, bytes).accepted) return false;
    return ::rename(leftover.c_str(), element.c_str()) == 0;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, long waitMs) {
    // The folder itself is locked: no lock file to leave behind or to lose.
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        held = true;  // the run will meet the folder's problem and say it
        return;
    }
    // The first try comes without a wait. With waitMs 120 the tries fall at 0, 50, 100 and 150 ms,
    // then it gives up without setting held.
    for (long waited = 0;; waited += kPollMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            held = true;  // no locks on this file system: run as before
            return;
        }
        if (waited >= waitMs) return;
        SleepMs(kPollMs);
    }
}

FolderLock::~FolderLock() {
    // Closing the descriptor also releases the lock.
    if (fd >= 0) ::close(fd);
}

void RemoveLeftovers(const std::string& folder, const std::map<std::string, BodyKind>& files) {
    std::vector<std::string> kinds = {kStateFileName};
    for (const auto& [file, kind] : files) {
        kinds.push_back(file);
        kinds.push_back(BackupName(file));
        // Older runs kept "KEPS.BAK": their leftovers go too.
        const std::size_t point = file.rfind('.');
        if (point != std::string::npos) kinds.push_back(file.substr(0, point) + ".BAK");
    }
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    std::vector<std::pair<std::string, BodyKind>> doomed;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() < 9 || name[0] != '.') continue;
        const std::string base = name.substr(1, name.size() - 8);
        if (!IsTemporarySuffix(name.c_str() + name.size() - 7)) continue;
        for (const std::string& kind : kinds) {
            if (::strcasecmp(base.c_str(), kind.c_str()) != 0) continue;
            const auto file = files.find(kind);
            doomed.emplace_back(name, file == files.end() ? BodyKind::Elements : file->second);
        }
    }
    ::closedir(listing);
    for (const auto& [name, kind] : doomed) {
        const std::string path = folder + "/" + name;
        const std::string element = folder + "/" + name.substr(1, name.size() - 8);
        if (!RecoveredInPlace(path, element, kind)) ::unlink(path.c_str());
    }
}

}  // namespace tav
