#pragma once
// The live screen's loop: the clock, the passes, the followed satellite, the
// keys and the station, drawn once a second of the tracking clock and
// waiting in the kernel in between.

#include <vector>

#include "core/ElementSet.h"
#include "track/StationLink.h"
#include "track/TrackClock.h"
#include "track/TrackModel.h"
#include "track/TrackScreen.h"
#include "track/TrackState.h"

namespace tav {

struct LiveSetup {
    const TrackModel* model = nullptr;
    const SatelliteTable* table = nullptr;
    std::vector<int> slots;
    TrackClock clock;
    int rateHz = 1;
    ScreenInput screen;  // the fixed parts: local time, observer, elements, frequencies, colours
    StationLink* station = nullptr;
};

// What the station is handed for the followed satellite.
StationTarget TargetOf(const SatelliteNow& followed, double unixSeconds, bool inverting);

// Runs until q, Ctrl+C, SIGTERM or SIGHUP; the exit status (0 for q, 128 +
// the signal otherwise, 1 when no terminal could be opened).
int RunLive(const LiveSetup& setup);

}  // namespace tav
