#include "platform/DirListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>

#include "platform/AsciiText.h"
#include "platform/ChannelStreams.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"

namespace tav {

namespace {

// The characters DOS allowed in a short name. Bytes above 127 are left out
// too: here they are pieces of UTF-8, which would show as stray CP437 signs.
bool IsDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string ShortForm(const std::string& name, const std::string& ext) {
    return Pad(name, 8) + " " + Pad(ext, 3);
}

// The 8.3 form of a host name that already fits, or "" when it needs an alias.
std::string FittingShortName(const std::string& host) {
    const std::size_t dot = host.find('.');
    const std::string name = host.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : host.substr(dot + 1);
    if (name.empty() || name.size() > 8 || ext.size() > 3) return {};
    if (dot != std::string::npos && ext.empty()) return {};  // "NAME." has no 8.3 form
    for (char c : name + ext) {
        if (!IsDosNameChar(c)) return {};
    }
    return ShortForm(AsciiUpper(name), AsciiUpper(ext));
}

std::string ValidUpper(const std::string& text, std::size_t count) {
    std::string out;
    for (char c : text) {
        if (out.size() == count) break;
        if (IsDosNameChar(c)) out.push_back(AsciiUpper(c));
    }
    return out;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    const std::string ua = AsciiUpper(a), ub = AsciiUpper(b);
    return ua != ub ? ua < ub : a < b;
}

// One field of a DOS mask as the old name matching saw it: "*" fills the
// rest of the field with "?", and whatever follows a "*" does not count.
std::string ExpandField(const std::string& field, std::size_t width) {
    std::string out;
    for (char c : field) {
        if (out.size() == width) break;
        if (c == '*') {
            out.resize(width, '?');
            break;
        }
        out.push_back(AsciiUpper(c));
    }
    return out;
}

bool MatchField(const std::string& value, const std::string& mask, std::size_t width) {
    const std::string padded = Pad(AsciiUpper(value), std::max(width, value.size()));
    const std::string pattern = Pad(ExpandField(mask, width), width);
    if (value.size() > width) return false;
    for (std::size_t i = 0; i < width; ++i) {
        // "?" also matches the blank filling of a short field.
        if (pattern[i] != '?' && pattern[i] != padded[i]) return false;
    }
    return true;
}

}  // namespace

bool MatchesDosMask(const std::string& name, const std::string& mask) {
    // The dir command reads a mask without a point as "mask.*".
    const std::size_t maskDot = mask.rfind('.');
    const std::string maskName = mask.substr(0, maskDot);
    const std::string maskExt = maskDot == std::string::npos ? "*" : mask.substr(maskDot + 1);
    std::string base = name, ext;
    if (name != "." && name != "..") {
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            base = name.substr(0, dot);
            ext = name.substr(dot + 1);
        }
    }
    return MatchField(base, maskName, 8) && MatchField(ext, maskExt, 3);
}

std::string DottedShortName(const std::string& shortName) {
    std::string name = shortName.substr(0, 8);
    std::string ext = shortName.size() > 9 ? shortName.substr(9) : std::string();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    return ext.empty() ? name : name + "." + ext;
}

std::vector<DirEntry> ListHostDirectory(const std::string& hostDir) {
    std::vector<DirEntry> entries;
    {
        std::unique_ptr<DIR, int (*)(DIR*)> handle{::opendir(hostDir.c_str()), ::closedir};
        if (!handle)
            Fail(errno == EACCES ? FailureCode::PermissionDenied : FailureCode::PathNotFound);
        while (const dirent* entry = ::readdir(handle.get())) {
            const std::string host = entry->d_name;
            if (host.empty() || host[0] == '.') continue;  // ".", ".." and the hidden files
            struct stat info {};
            if (::stat((hostDir + "/" + host).c_str(), &info) != 0) continue;  // dangling link
            if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) continue;
            entries.push_back({std::string(), host, S_ISDIR(info.st_mode)});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        return LessNoCase(a.hostName, b.hostName);
    });

    std::set<std::string> taken;
    for (DirEntry& entry : entries) {
        entry.shortName = FittingShortName(entry.hostName);
        // "Both.txt" and "both.txt" cannot share one short name: the second gets an alias.
        if (!entry.shortName.empty() && !taken.insert(entry.shortName).second)
            entry.shortName.clear();
    }
    for (DirEntry& entry : entries) {
        if (!entry.shortName.empty()) continue;
        const std::size_t dot = entry.hostName.rfind('.');
        const std::string stem =
            dot == std::string::npos || dot == 0 ? entry.hostName : entry.hostName.substr(0, dot);
        const std::string ext =
            dot == std::string::npos ? "" : ValidUpper(entry.hostName.substr(dot + 1), 3);
        std::string prefix = ValidUpper(stem, 6);
        if (prefix.empty()) prefix = "_";
        // Aliases count up in listing order; with ten and more the prefix gives way to the digits.
        for (int number = 1;; ++number) {
            const std::string tail = "~" + std::to_string(number);
            const std::string candidate =
                ShortForm(prefix.substr(0, std::min(prefix.size(), 8 - tail.size())) + tail, ext);
            if (taken.insert(candidate).second) {
                entry.shortName = candidate;
                break;
            }
        }
    }
    return entries;
}

namespace {

struct Listing {
    std::string hostDir;
    std::vector<DirEntry> entries;  // ".", ".." included
};

Listing MakeListing(const std::string& dataPath, const std::string& mask) {
    // The dir command saw data path and mask as one text, so a mask may carry
    // a path of its own and a data path without a final "\" joins the mask.
    const std::string pattern = dataPath + mask;
    const std::size_t cut = pattern.find_last_of("\\/");
    const std::string dirPart = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    std::string maskPart = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    Listing listing;
    listing.hostDir = ResolveDosDirectory(dirPart);
    if (maskPart.empty()) maskPart = "*.*";

    char real[PATH_MAX];
    const bool isRoot = ::realpath(listing.hostDir.c_str(), real) && std::string(real) == "/";
    if (!isRoot) {
        for (const char* dot : {".", ".."}) {
            if (MatchesDosMask(dot, maskPart))
                listing.entries.push_back({ShortForm(dot, ""), dot, true});
        }
    }
    for (DirEntry& entry : ListHostDirectory(listing.hostDir)) {
        if (MatchesDosMask(DottedShortName(entry.shortName), maskPart))
            listing.entries.push_back(std::move(entry));
    }
    return listing;
}

}  // namespace

std::vector<DirEntry> ListDirectory(const std::string& dataPath, const std::string& mask) {
    return MakeListing(dataPath, mask).entries;
}

void WriteDirListing(const std::string& dataPath, const std::string& mask,
                     const std::string& outFile) {
    // Opened before the listing is made, so that a listing of the current
    // directory names dir.dat too, as the redirected dir command did.
    std::unique_ptr<OutputChannel> out = OpenFileOutput(ResolveDosPath(outFile, false), false);
    const Listing listing = MakeListing(dataPath, mask);
    char real[PATH_MAX];
    const std::string shownDir = ::realpath(listing.hostDir.c_str(), real) ? real : listing.hostDir;

    out->EndLine();
    out->Write(" Volume in drive C has no label");
    out->EndLine();
    out->Write(" Directory of " + shownDir);
    out->EndLine();
    out->EndLine();

    long long files = 0, dirs = 0, bytes = 0;
    char text[96];
    for (const DirEntry& entry : listing.entries) {
        struct stat info {};
        const std::string hostPath = listing.hostDir + "/" + entry.hostName;
        if (::stat(hostPath.c_str(), &info) != 0) continue;  // gone since it was listed
        std::tm when{};
        ::localtime_r(&info.st_mtime, &when);
        const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
        char size[16];
        if (entry.isDirectory) {
            std::snprintf(size, sizeof size, " <DIR>    ");
            ++dirs;
        } else {
            std::snprintf(size, sizeof size, "%10lld", static_cast<long long>(info.st_size));
            ++files;
            bytes += info.st_size;
        }
        std::snprintf(text, sizeof text, "%s%s %02d-%02d-%02d  %2d:%02d%c", entry.shortName.c_str(),
                      size, when.tm_mon + 1, when.tm_mday, when.tm_year % 100, hour12, when.tm_min,
                      when.tm_hour < 12 ? 'a' : 'p');
        out->Write(text);
        out->EndLine();
    }

    struct statvfs volume {};
    const long long freeBytes =
        ::statvfs(listing.hostDir.c_str(), &volume) == 0
            ? static_cast<long long>(volume.f_bavail) * static_cast<long long>(volume.f_frsize)
            : 0;
    std::snprintf(text, sizeof text, "%9lld file(s) %14lld bytes", files, bytes);
    out->Write(text);
    out->EndLine();
    std::snprintf(text, sizeof text, "%8lld dir(s)  %14lld bytes free", dirs, freeBytes);
    out->Write(text);
    out->EndLine();
    out->Close();
}

}  // namespace tav
