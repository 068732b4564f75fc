#pragma once
// The polar sky plot of a pass: north up, east to the right, the zenith at
// the centre and the horizon on the circle. Each plot fills a 400 x 400 cell,
// its horizon centred at (200, 200) with radius 180; several plots go in a
// grid of such cells, three to a row.

#include <string>
#include <vector>

#include "plot/PlotClock.h"
#include "plot/SvgWriter.h"

namespace tav {

inline constexpr int kSkyCell = 400;
inline constexpr int kSkyColumns = 3;

struct SkyPoint {
    double time = 0.0;                      // Unix seconds
    double azimuth = 0.0, elevation = 0.0;  // degrees
    // Drawn heavier, e.g. where the satellite can be seen: a segment is heavy
    // when both its ends are.
    bool heavy = false;
};

struct SkyPass {
    std::string satellite;                   // UTF-8
    std::string catalog;                     // digits or empty
    std::string observer;                    // a locator
    std::vector<SkyPoint> points;            // AOS to LOS, in time order
    double aos = 0.0, tca = 0.0, los = 0.0;  // Unix seconds
    double maxElevation = 0.0;
    // The station's horizon mask as a closed line, one point a degree of azimuth (elevation
    // in degrees, azimuth 0 first); empty for a flat horizon.
    std::vector<double> horizon;
};

// Where azimuth and elevation lie in the first cell: r = 180 (90 - E) / 90,
// (200 + r sin A, 200 - r cos A); elevations outside 0 to 90 are clamped.
SvgPoint SkyPosition(double azimuth, double elevation);

// One plot per pass, in a grid; no pass gives one cell saying so.
SvgDocument SkyPlots(const std::vector<SkyPass>& passes, const PlotClock& clock);

}  // namespace tav
