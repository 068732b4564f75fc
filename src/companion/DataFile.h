#pragma once
// The companions' data files (transmitters, magnitudes, stations): read whole
// under one size cap, and found in the data folder by their DOS-style name in
// any letter case, as the interactive program finds its own files.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// Far beyond any public list; a file picked by mistake must not be taken into
// memory whole. The same cap as element files.
inline constexpr std::size_t kMaxDataFileBytes = 64u * 1024u * 1024u;

// The whole file into bytes; "" on success, else what went wrong ("not found",
// "is a directory", "no access", or "larger than 64 MB, too large for
// <kind>", kind with its article: "a stations file"). A file past the cap
// is refused rather than read in part.
std::string ReadDataFile(const std::string& hostPath, std::string_view kind, std::string& bytes);

// The host path of the regular file in the folder whose name is dosName in
// any letter case (an exact match first, else the first in name order), or ""
// when there is none. An empty folder is the current one.
std::string FindDataFile(const std::string& folderHostPath, std::string_view dosName);

// What the text files (stations, magnitudes) share: each line numbered from 1,
// without its line end and without what a '#' starts.
template <class EachLine>
void ForEachLine(std::string_view text, EachLine&& each) {
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!each(++number, line.substr(0, line.find('#')))) return;
    }
}

// A whole field as a finite number ("+4.0", "-70.25", "1e3"); nothing for
// anything else, "nan" and "inf" among them.
std::optional<double> FiniteNumber(std::string_view text);

}  // namespace tav
