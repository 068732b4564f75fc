#pragma once
// The words of tav-update's file errors, and values echoed in messages cut
// to a length a terminal line can carry.

#include <cstddef>
#include <string>

namespace tav {

// "not found", "no access", "is a directory", "no space left" ... for errno.
std::string ErrnoInWords(int error);

// The whole file into text; "" on success, else what went wrong in words. A
// file of more than maxBytes is not taken into memory ("larger than N MiB").
std::string ReadWholeFile(const std::string& path, std::string& text,
                          std::size_t maxBytes = 16u * 1024u * 1024u);

// The value as given, or its first characters and "..." when it is longer
// than max: a 5,000-character argument must not fill the screen.
std::string EchoedValue(const std::string& value, std::size_t max = 60);

}  // namespace tav
