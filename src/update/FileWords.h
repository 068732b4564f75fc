#pragma once
// The words of tav-update's file errors, and values echoed in messages cut
// to a length a terminal line can carry.

#include <cstddef>
#include <string>
#include <string_view>

#include "companion/ErrorWords.h"

namespace tav {

// The whole file into text; "" on success, else what went wrong in words. A
// file of more than maxBytes is not taken into memory ("larger than N MiB").
std::string ReadWholeFile(const std::string& path, std::string& text,
                          std::size_t maxBytes = 16u * 1024u * 1024u);

// text with every C0 and C1 control character, DEL and any byte that is not
// part of valid UTF-8 shown as "\xNN" (ESC is "\x1b", U+009B is "\x9b"),
// so that nothing a server, a URL or a file gives can steer the terminal.
// Every message tav-update prints passes through it; it adds no line end.
std::string VisibleText(std::string_view text);

// The value as given, or its first characters and "..." when it is longer
// than max: a 5,000-character argument must not fill the screen.
std::string EchoedValue(const std::string& value, std::size_t max = 60);

}  // namespace tav
