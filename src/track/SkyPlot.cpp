#include "track/SkyPlot.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Frame {
    int cols, rows;
    double centreCol, centreRow, radiusRows, radiusCols;

    // The cell of a direction at the given distance from the zenith (0 to 1: the horizon).
    bool Cell(double azimuth, double distance, int& col, int& row) const {
        const double a = azimuth * kPi / 180.0;
        col = static_cast<int>(std::lround(centreCol + distance * radiusCols * std::sin(a)));
        row = static_cast<int>(std::lround(centreRow - distance * radiusRows * std::cos(a)));
        return col >= 0 && col < cols && row >= 0 && row < rows;
    }
};

void Put(std::vector<std::string>& raster, const Frame& frame, double azimuth, double distance,
         char glyph) {
    int col = 0, row = 0;
    if (frame.Cell(azimuth, distance, col, row)) {
        raster[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = glyph;
    }
}

}  // namespace

std::vector<std::string> SkyRaster(int cols, int rows, const std::vector<SkyPoint>& track,
                                   const std::optional<SkyPoint>& now) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    std::vector<std::string> raster(static_cast<std::size_t>(rows),
                                    std::string(static_cast<std::size_t>(cols), ' '));
    // The largest circle that fits with a cell to spare on each side for the N/E/S/W letters.
    const double radiusRows = std::max(1.0, std::min((rows - 3) / 2.0, (cols - 3) / 4.0));
    const Frame frame{cols, rows, (cols - 1) / 2.0, (rows - 1) / 2.0, radiusRows, 2.0 * radiusRows};

    // Enough steps that a ring has no gap at any size.
    const int steps = static_cast<int>(std::ceil(8.0 * kPi * frame.radiusCols)) + 8;
    for (double ring : {1.0, 2.0 / 3.0, 1.0 / 3.0}) {
        for (int i = 0; i < steps; ++i) Put(raster, frame, 360.0 * i / steps, ring, '.');
    }
    Put(raster, frame, 0.0, 0.0, '+');
    const double outside = 1.0 + 1.0 / radiusRows;
    Put(raster, frame, 0.0, outside, 'N');
    Put(raster, frame, 180.0, outside, 'S');
    Put(raster, frame, 90.0, 1.0 + 2.0 / frame.radiusCols, 'E');
    Put(raster, frame, 270.0, 1.0 + 2.0 / frame.radiusCols, 'W');

    const auto distance = [](const SkyPoint& p) { return (90.0 - p.elevation) / 90.0; };
    // Between two points of the track the line is filled in, so that a
    // coarse step still draws an unbroken path.
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (track[i].elevation < 0.0) continue;
        Put(raster, frame, track[i].azimuth, distance(track[i]), '*');
        if (i + 1 >= track.size() || track[i + 1].elevation < 0.0) continue;
        int col0 = 0, row0 = 0, col1 = 0, row1 = 0;
        frame.Cell(track[i].azimuth, distance(track[i]), col0, row0);
        frame.Cell(track[i + 1].azimuth, distance(track[i + 1]), col1, row1);
        const int between = std::max(std::abs(col1 - col0), std::abs(row1 - row0));
        for (int k = 1; k < between; ++k) {
            const int col = col0 + (col1 - col0) * k / between;
            const int row = row0 + (row1 - row0) * k / between;
            if (col >= 0 && col < cols && row >= 0 && row < rows) {
                raster[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = '*';
            }
        }
    }
    if (now && now->elevation >= 0.0) Put(raster, frame, now->azimuth, distance(*now), '@');
    return raster;
}

}  // namespace tav
