#pragma once
// What tav-update remembers about the files it keeps, in one dot file in the
// data folder (".tav-update"): the chooser leaves dot files out, and one file
// per folder keeps the element files and their backups the only names there.

#include <ctime>
#include <map>
#include <string>

#include "update/BodyCheck.h"

namespace tav {

inline constexpr const char* kStateFileName = ".tav-update";

struct FileState {
    // The last answer from the server: a body, "not modified", an error page.
    std::time_t checkedAt = 0;
    std::time_t fileTime = 0;      // the file's modification time as tav-update left it
    std::time_t lastModified = 0;  // the server's Last-Modified, 0 when it gave none
    std::string etag;
    std::string url;
    BodyKind kind = BodyKind::Elements;  // what the URL gave, for a run without its sources line
};

// Keyed by the upper-case 8.3 file name.
using UpdateState = std::map<std::string, FileState>;

// The state file's text: a comment line, then one line a file, fields apart
// by tabs: FILE CHECKED FILETIME LASTMODIFIED ETAG URL, then KIND for a file
// that is no element file.
std::string StateText(const UpdateState& state);
// Lines it cannot read are skipped: a damaged state costs conditional requests, nothing else.
UpdateState ParseState(const std::string& text);

// The state of the folder (host path); empty when there is none.
UpdateState LoadState(const std::string& folder);
// Replaced safely like an element file. Failure{code} when it cannot be.
void SaveState(const std::string& folder, const UpdateState& state);

}  // namespace tav
