#pragma once
// The words every companion program (tav-list, tav-track, tav-update) puts
// after a file's name when something went wrong, and how a value given on the
// command line or read from a file is echoed in a message.

#include <string>

namespace tav {

// "not found", "is a directory", "no access", "no space left", ... for errno;
// the system's own words, lower-cased, for the rest.
std::string ErrnoPhrase(int error);
// A value as an error line echoes it: control bytes made visible, at most
// about 60 characters, cut at a character's start.
std::string Echoed(const std::string& value);

}  // namespace tav
