#pragma once
// Writing a whole buffer to a descriptor: short writes go on, a signal's
// interruption is retried.

#include <string_view>

namespace tav {

// 0 when every byte went out, else the errno of the failed write (EIO for a
// write that took no byte, so that no caller can loop on it).
int WriteAll(int fd, std::string_view bytes);

}  // namespace tav
