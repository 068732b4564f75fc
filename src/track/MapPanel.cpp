#include "track/MapPanel.h"

#include <algorithm>
#include <cmath>

#include "map/MapGeometry.h"

namespace tav {

namespace {

// Half a minute between the track's points: a dot or two of the map's width apart.
constexpr double kTrackStepSeconds = 30.0;
constexpr double kEarthRadiusKm = 6378.137;

GeoPoint PointOf(double latitude, double longitude) {
    return {WrappedLongitude(longitude), latitude};
}

}  // namespace

TrackLayout LayoutOf(int cols, int rows, bool mapChosen) {
    TrackLayout layout;
    const int plotRows = rows - 7;
    const int plotCols = std::min(cols - 41, 2 * plotRows + 3);
    layout.leftWidth = cols - plotCols - 1;
    const int left = layout.leftWidth + 1;
    if (cols >= kMapBesideCols && rows >= kMapBesideRows) {
        // The list keeps the width it has at 120 columns; the map takes the right side's top,
        // as wide as the world is twice as high (a cell is twice as high as wide), and the sky
        // plot what is left below it.
        layout.leftWidth = std::min(layout.leftWidth, 50);
        const int right = cols - layout.leftWidth - 1;
        const int mapRows = std::min(right / 4, plotRows / 2);
        layout.map = ScreenBox{3, layout.leftWidth + 1, std::min(right, 4 * mapRows), mapRows};
        const int skyTop = 3 + mapRows + 1;
        const int skyRows = rows - 4 - skyTop;
        layout.plot = {skyTop, layout.leftWidth + 1, std::min(right, 2 * skyRows + 3), skyRows};
        return layout;
    }
    if (mapChosen) {
        const int mapRows = std::max(1, std::min(plotRows - 1, plotCols / 4));
        layout.map = ScreenBox{3, left, plotCols, mapRows};
        layout.plot = {3, left, plotCols, 0};
        return layout;
    }
    layout.plot = {3, left, plotCols, plotRows};
    return layout;
}

TextMapScene MapSceneOf(const TrackModel& model, int slot, UtcInstant at, const Observer& station) {
    TextMapScene scene;
    scene.station = PointOf(station.latitude, station.longitude);
    if (slot <= 0) return scene;
    const DayNumber day = DayNumberOf(at);
    const SatelliteLook now = model.LookAt(slot, day);
    scene.satellite = PointOf(now.latitude, now.longitude);
    scene.footprintDeg = FootprintHalfAngleDeg(kEarthRadiusKm + now.heightKm);
    const int steps = static_cast<int>(kMapTrackMinutes * 60.0 / kTrackStepSeconds);
    scene.track.reserve(static_cast<std::size_t>(steps + 1));
    for (int i = 0; i <= steps; ++i) {
        const SatelliteLook ahead = model.LookAt(slot, Later(day, i * kTrackStepSeconds));
        scene.track.push_back(PointOf(ahead.latitude, ahead.longitude));
    }
    return scene;
}

}  // namespace tav
