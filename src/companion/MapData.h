#pragma once
// The coastlines file tav-list's maps are drawn from: installed beside the programs
// (bin/../share/tav/coastlines.txt), or the source tree's when run from a build folder.

#include <optional>
#include <string>

#include "map/Coastlines.h"

namespace tav {

// The coastlines, or none with error saying which file failed and why.
std::optional<Coastlines> LoadMapData(std::string& error);

}  // namespace tav
