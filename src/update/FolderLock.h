#pragma once
// One tav-update run at a time on a data folder: the state file is read at
// the start of a run and written after each file, so two runs at once would
// lose each other's lines.

#include <string>
#include <vector>

namespace tav {

class FolderLock {
public:
    // Waits up to waitMs for the folder's lock. Held() is false when another
    // run kept it that long; a file system without locks is used unlocked.
    FolderLock(const std::string& folder, long waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held; }

private:
    int fd = -1;
    bool held = false;
};

// Removes the temporary files a killed run left beside the state file and
// the given element files (".NAME.XXXXXX", any letter case, backups too).
// Only under the lock: then no other run is writing them.
void RemoveLeftovers(const std::string& folder, const std::vector<std::string>& files);

}  // namespace tav
