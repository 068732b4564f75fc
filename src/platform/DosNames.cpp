#include "platform/DosNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/DirListing.h"
#include "platform/Failure.h"

namespace tav {

namespace {

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a shorter b.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

// An empty dir stands for the current directory, so the name stays relative; a "/" in front would
// move it to the root.
std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

struct Split {
    bool absolute = false;
    std::vector<std::string> parts;
};

Split SplitDosName(const std::string& dosName) {
    // A NUL would end the name early in the C calls below, which would then look up a shorter name
    // than the one given.
    if (dosName.find('\0') != std::string::npos) Fail(FailureCode::BadFileName);
    // A drive letter names nothing on this system: DOS said "Path not found".
    if (dosName.size() >= 2 && dosName[1] == ':' &&
        ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'))) {
        Fail(FailureCode::PathNotFound);
    }
    Split split;
    split.absolute = !dosName.empty() && (dosName[0] == '\\' || dosName[0] == '/');
    std::string part;
    for (char c : dosName) {
        if (c == '\\' || c == '/') {
            // Empty pieces are dropped, so doubled and trailing separators do not count:
            // "\DATA\\X.TXT" gives absolute with DATA and X.TXT, and "DATA\" equals "DATA".
            if (!part.empty()) split.parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) split.parts.push_back(part);
    return split;
}

// errno of a lookup other than "not there" is a failure of its own.
void FailUnlessMissing(int error) {
    if (error != ENOENT) Fail(FailureForErrno(error));
}

// Sets isDirectory only when it returns true. stat follows links, so a link to a directory counts
// as one and a dangling link as missing.
bool Exists(const std::string& path, bool& isDirectory) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        FailUnlessMissing(errno);
        return false;
    }
    isDirectory = S_ISDIR(info.st_mode);
    return true;
}

// The entry of dir that the DOS component names: the exact name, else the
// same name in any case, else a short alias. "" when there is none.
std::string FindInDirectory(const std::string& dir, const std::string& component,
                            bool& isDirectory) {
    if (Exists(Join(dir, component), isDirectory)) return component;
    // DOS ignores a final dot: the chooser asks for "KEP." for a name without extension.
    std::string name = component;
    while (name.size() > 1 && name.back() == '.' && name != "..") name.pop_back();
    if (name != component && Exists(Join(dir, name), isDirectory)) return name;

    const std::string hostDir = dir.empty() ? "." : dir;
    std::vector<std::string> sameNoCase;
    if (std::unique_ptr<DIR, int (*)(DIR*)> handle{::opendir(hostDir.c_str()), ::closedir}) {
        while (const dirent* entry = ::readdir(handle.get())) {
            if (SameNoCase(entry->d_name, name)) sameNoCase.emplace_back(entry->d_name);
        }
    } else {
        FailUnlessMissing(errno);
        return {};
    }
    if (!sameNoCase.empty()) {
        // Several spellings of one name: the lowest in byte order, so the choice is stable.
        const std::string found = *std::min_element(sameNoCase.begin(), sameNoCase.end());
        if (Exists(Join(dir, found), isDirectory)) return found;
    }
    // Only a made-up alias has a tilde: any other short name is its host name in capitals,
    // which the pass above has looked for, so a big folder is not listed for every missing file.
    const std::string wanted = AsciiUpper(name);
    if (wanted.find('~') == std::string::npos) return {};
    for (const DirEntry& entry : ListHostDirectory(hostDir)) {
        if (DottedShortName(entry.shortName) == wanted) {
            isDirectory = entry.isDirectory;
            return entry.hostName;
        }
    }
    return {};
}

// With lastIsDirectory the final component is held to the same test as those before it, and
// lastMustExist no longer matters.
std::string ResolveParts(const Split& split, bool lastMustExist, bool lastIsDirectory) {
    std::string path = split.absolute ? "/" : "";
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        const bool last = i + 1 == split.parts.size();
        bool isDirectory = false;
        const std::string found = FindInDirectory(path, split.parts[i], isDirectory);
        if (!last || lastIsDirectory) {
            // A plain file in the middle of a path counts as a missing path, not a missing file.
            if (found.empty() || !isDirectory) Fail(FailureCode::PathNotFound);
            path = Join(path, found);
        } else if (!found.empty()) {
            path = Join(path, found);
        } else if (lastMustExist) {
            Fail(FailureCode::FileNotFound);
        } else {
            // A new file takes the name as given.
            path = Join(path, split.parts[i]);
        }
    }
    return path;
}

}  // namespace

std::string ResolveDosPath(const std::string& dosName, bool mustExist) {
    const Split split = SplitDosName(dosName);
    // No parts means the name was empty or only separators; the latter is the root.
    if (split.parts.empty()) {
        if (!split.absolute) Fail(FailureCode::BadFileName);
        return "/";
    }
    return ResolveParts(split, mustExist, false);
}

std::string ResolveDosDirectory(const std::string& dosName) {
    const Split split = SplitDosName(dosName);
    if (split.parts.empty()) return split.absolute ? "/" : ".";
    return ResolveParts(split, true, true);
}

FailureCode FailureForErrno(int error) {
    switch (error) {
        case ENOENT:
            return FailureCode::FileNotFound;
        case ENOTDIR:
        case ELOOP:
            return FailureCode::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return FailureCode::PermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return FailureCode::BadFileName;
        case ENOMEDIUM:
            return FailureCode::DiskNotReady;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FailureCode::DiskFull;
        case EISDIR:
            return FailureCode::PathFileAccessError;
        case EMFILE:
        case ENFILE:
            return FailureCode::TooManyFiles;
        default:
            return FailureCode::DeviceIoError;
    }
}

bool IsPrinterName(const std::string& dosName) {
    const std::string name = AsciiUpper(dosName);
    return name == "LPT1" || name == "LPT1:" || name == "PRN" || name == "PRN:";
}

bool IsScreenName(const std::string& dosName) { return AsciiUpper(dosName) == "SCRN:"; }

}  // namespace tav
