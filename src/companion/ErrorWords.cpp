/*
 * Makes the two variable parts of an error message: the phrase for an errno value and the echo of
 * a text the user gave. Both only build strings and keep no state.
 */
#include "companion/ErrorWords.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/VisibleText.h"

namespace tav {

namespace {

constexpr std::size_t kEchoLimit = 60;

}  // namespace

std::string ErrnoPhrase(int error) {
    switch (error) {
        case ENOENT:
            return "not found";
        case ENOTDIR:
            return "a folder of the path is not a folder";
        case EISDIR:
            return "is a directory";
        case EACCES:
        case EPERM:
            return "no access";
        case EROFS:
            return "read-only file system";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "no space left";
        case ENAMETOOLONG:
            return "name too long";
        case EBADF:
            return "is closed";
        default:
            break;
    }
    std::string text = std::strerror(error);
    // Only the first letter is lowered, so the system's text can follow a file name and a colon.
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Echoed(const std::string& raw) {
    const std::string value = VisibleText(raw);
    if (value.size() <= kEchoLimit) return value;
    // UTF-8 continuation bytes have the form 10xxxxxx. If a two-byte character fills bytes 59 and
    // 60, byte 60 is a continuation, so the cut moves back to 59 and drops the character whole.
    std::size_t cut = kEchoLimit;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return value.substr(0, cut) + "...";
}

}  // namespace tav
