#pragma once
// The live screen's world map: what it shows of the followed satellite (its sub-point, footprint
// and the next 90 minutes of its ground track, from the run's model) and where on the screen it
// goes: beside the pass list on a screen of 120 x 40 or more, else in the sky plot's place when
// the map key has chosen it.

#include <optional>

#include "core/Observer.h"
#include "map/TextMap.h"
#include "track/TrackModel.h"

namespace tav {

inline constexpr int kMapBesideCols = 120;
inline constexpr int kMapBesideRows = 40;
inline constexpr double kMapTrackMinutes = 90.0;

// A rectangle of the screen, rows and columns from 0.
struct ScreenBox {
    int top = 0, left = 0, cols = 0, rows = 0;
};

struct TrackLayout {
    ScreenBox plot;                // the sky plot; no rows when the map takes its place
    std::optional<ScreenBox> map;  // the map's cells; its caption is the row below
    int leftWidth = 0;             // the pass list and the followed satellite
};

// The panels on a screen of that size; mapChosen: the map key's choice below 120 x 40.
TrackLayout LayoutOf(int cols, int rows, bool mapChosen);

// The scene of the map at an instant: the station, and with a followed slot (> 0) the
// satellite's sub-point, footprint and ground track ahead.
TextMapScene MapSceneOf(const TrackModel& model, int slot, UtcInstant at, const Observer& station);

}  // namespace tav
