#pragma once
// The live screen of tav-track laid out on a canvas of the terminal's size
// (80 x 24 at least): the clocks and the observer on top, the next passes and
// the followed satellite on the left, its sky plot on the right (and the world
// map, MapPanel.h), the station's status lines and the keys at the bottom.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Observer.h"
#include "core/TimeScale.h"
#include "map/Coastlines.h"
#include "map/TextMap.h"
#include "track/Canvas.h"
#include "track/SkyPlot.h"
#include "track/TrackState.h"

namespace tav {

inline constexpr int kTrackMinCols = 80;
inline constexpr int kTrackMinRows = 24;

struct ScreenInput {
    UtcInstant now;  // the tracking clock's
    bool simulated = false;
    int speed = 1;
    TimeScale local = TimeScale::Utc();
    Observer observer;
    std::string locator;      // a station's locator as written; "" for the one of observer
    std::string elementText;  // "NASA50.TXT: 50 sets, 2 to 3 days old"
    std::vector<SatelliteNow> board;
    int cursor = 0;       // the row the arrows are on
    int followed = -1;    // index in board, -1: none
    bool chosen = false;  // followed by Enter rather than the first up
    std::vector<SkyPoint> track;
    Frequencies frequencies;
    double tuneStepHz = 10.0;  // what + and - tune by
    std::vector<std::string> stationLines;
    bool help = false;
    std::uint8_t attribute = 0x17;  // the settings' colours
    // Faults and old elements are drawn in the warning colour.
    std::vector<bool> stationFaults;  // per station line
    std::string alarmLine;            // what the --on-aos/--on-los commands did
    bool alarmFault = false;
    double maxAgeDays = 14.0;    // the followed satellite's elements beyond it show their age
    bool elementsStale = false;  // some chosen set is: elementText in the warning colour
    // The world map: beside the list from 120 x 40, else in the sky plot's place when chosen.
    const Coastlines* coastlines = nullptr;  // none: the map without shores
    std::string mapNote;                     // why there are no shores
    bool mapChosen = false;
    TextMapScene map;
};

// How many passes the list has room for on a screen of that many rows.
int BoardRows(int rows);
Canvas DrawTrackScreen(const ScreenInput& input, int cols, int rows, bool utf8);

}  // namespace tav
