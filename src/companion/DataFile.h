#pragma once
// The companions' data files (transmitters, magnitudes, stations): read whole
// under one size cap, and found in the data folder by their DOS-style name in
// any letter case, as the interactive program finds its own files.

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// Far beyond any public list; a file picked by mistake must not be taken into
// memory whole. The same cap as element files.
inline constexpr std::size_t kMaxDataFileBytes = 64u * 1024u * 1024u;

// The whole file into bytes; "" on success, else what went wrong ("not found",
// "is a directory", "no access", or "larger than 64 MB, too large for a
// <kind>"). A file past the cap is refused rather than read in part.
std::string ReadDataFile(const std::string& hostPath, std::string_view kind, std::string& bytes);

// The host path of the regular file in the folder whose name is dosName in
// any letter case (an exact match first, else the first in name order), or ""
// when there is none. An empty folder is the current one.
std::string FindDataFile(const std::string& folderHostPath, std::string_view dosName);

}  // namespace tav
