/*
 * Reads files whole with POSIX calls and makes text fit to print. Reading reports its outcome as
 * words, an empty string meaning success, so callers test the returned string before using the
 * text. The two text helpers work on bytes and return new strings.
 */
#include "update/FileWords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "companion/ErrorWords.h"
#include "platform/Cp437.h"

namespace tav {

std::string ReadWholeFile(const std::string& path, std::string& text, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoPhrase(errno);
    struct stat info {};
    // Opening a directory read-only succeeds, so it is caught here, before text is cleared.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ErrnoPhrase(EISDIR);
    }
    text.clear();
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may change errno, so the read's error is saved first. The text then still
            // holds what was read before the error.
            const int error = errno;
            ::close(fd);
            return ErrnoPhrase(error);
        }
        if (got == 0) break;
        // Tested before appending, so text never grows past maxBytes; a file of exactly that size
        // is accepted.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            text.clear();
            return "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
        }
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return "";
}

namespace {

void AppendHex(std::string& out, unsigned int value) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", value);
    out += text;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // ASCII control characters skip the UTF-8 test and take length 0, as invalid bytes do;
        // each is escaped singly and the scan resumes at the next byte.
        const std::size_t length = c >= 0x80 ? Utf8SequenceLength(text, i) : 0;
        if (length == 0) {
            AppendHex(out, c);  // C0, DEL or a byte of no valid sequence
            ++i;
            continue;
        }
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // The second byte equals the code point, so C2 9B comes out as one "\x9b".
            AppendHex(out, static_cast<unsigned char>(text[i + 1]));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string EchoedValue(const std::string& value, std::size_t max) {
    // max counts bytes without the dots: at 60, a value of 61 bytes comes back as 63.
    if (value.size() <= max) return value;
    return value.substr(0, max) + "...";
}

}  // namespace tav
