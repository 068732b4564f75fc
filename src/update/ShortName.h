#pragma once
// The 8.3 names tav-update gives the files it writes, so that the element file
// chooser shows each one whole.

#include <optional>
#include <string>

namespace tav {

// The name as an upper-case 8.3 name (1 to 8 letters, digits, "_" or "-", then
// optionally a point and 1 to 3 of them), or nothing when it is not one or is a
// name TAV keeps for itself (ZEVIRI.SQF, DIR.DAT, any .BAK).
std::optional<std::string> ShortElementFileName(const std::string& name);

// The file name a URL is fetched to: its last path segment (or, for a script such
// as "gp.php?GROUP=amateur", the first query value), reduced to 8.3 in upper case;
// ".TXT" when the name has no usable extension. Never a reserved name.
std::string ShortNameFromUrl(const std::string& url);

}  // namespace tav
