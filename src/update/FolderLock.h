#pragma once
// One tav-update run at a time on a data folder: the state file is read at
// the start of a run and written after each file, so two runs at once would
// lose each other's lines.

#include <map>
#include <string>

#include "update/BodyCheck.h"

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
// the given files (".NAME.XXXXXX", any letter case, backups too); a complete
// body of the file's kind left without its file is put in place instead.
// Only under the lock: then no other run is writing them.
void RemoveLeftovers(const std::string& folder, const std::map<std::string, BodyKind>& files);

}  // namespace tav
