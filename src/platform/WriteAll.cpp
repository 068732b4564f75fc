/*
 * Loops on write, dropping from the front of the view what each call took, until the view is empty
 * or a call fails.
 */
#include "platform/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace tav {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

}  // namespace tav
