#pragma once
// The magnitudes file: one satellite a line, its catalogue number and its
// standard magnitude (the magnitude at a range of 1,000 km and a phase angle
// of 90 degrees), separated by blanks, as the visual observers' public lists
// give them; more fields after them are ignored and '#' starts a comment.
// A line that gives no such pair, or names a satellite a line above already
// gave, is skipped and counted.
//
// The default file is SATMAG.TXT in the data folder, in any letter case.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

inline constexpr std::string_view kMagnitudeFileName = "SATMAG.TXT";

struct MagnitudeTable {
    std::map<long, double> standard;  // by catalogue number
    int skipped = 0;
    std::string problem;  // why the file could not be read; "" when it could

    // The satellite's standard magnitude; nothing without one (never a guess).
    std::optional<double> Of(long catalogNumber) const;
};

MagnitudeTable ParseMagnitudes(std::string_view text);
// The file read whole (under the data files' size cap) and parsed.
MagnitudeTable ReadMagnitudeFile(const std::string& hostPath);
// SATMAG.TXT in the data folder, or "" when there is none.
std::string FindMagnitudeFile(const std::string& folderHostPath);

}  // namespace tav
