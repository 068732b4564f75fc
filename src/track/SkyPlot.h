#pragma once
// The polar sky plot of the followed pass as terminal cells: the zenith in
// the middle, the horizon the outer circle, rings at 30 and 60 degrees, north
// up and east to the right as seen from below, the pass's track and the
// satellite now. Cells are about twice as tall as wide, so a circle is twice
// as many columns across as rows.

#include <optional>
#include <string>
#include <vector>

namespace tav {

struct SkyPoint {
    double azimuth = 0.0, elevation = 0.0;  // degrees
};

// One character per cell: ' ' sky, '.' horizon and rings, '+' zenith,
// 'N' 'E' 'S' 'W', '*' the track, '@' the satellite now (drawn last, so it
// shows over the rest). Points below the horizon are left out.
std::vector<std::string> SkyRaster(int cols, int rows, const std::vector<SkyPoint>& track,
                                   const std::optional<SkyPoint>& now);

}  // namespace tav
