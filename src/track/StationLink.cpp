/*
 * Reports both devices as none, with any message on the rotator's line.
 */
#include "track/StationLink.h"

namespace tav {

std::vector<std::string> NoStation::StatusLines() const {
    std::vector<std::string> lines = {"Rotator: none", "Radio:   none"};
    if (!said.empty()) lines[0] += "  (" + said + ")";
    return lines;
}

}  // namespace tav
