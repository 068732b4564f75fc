#pragma once
// The windows in which one satellite stands above the horizons of several stations at once:
// the intersection of each station's windows above its own mask (MaskedWindows.h), with each
// station's look at the start, the middle and the end and its highest elevation inside the
// shared window. Times are UTC DayNumbers.

#include <vector>

#include "events/MaskedWindows.h"
#include "model/PassTypes.h"

namespace tav {

struct StationLooks {
    TrackPoint start, middle, end;
    double maxElevation = -90.0;
    double maxAt = 0.0;  // when the station sees the highest elevation
};

struct SharedWindow {
    int slot = 0;
    double start = 0.0, end = 0.0;
    double durationSeconds = 0.0;
    std::vector<StationLooks> stations;  // in the order of the stations given
};

struct Span {
    double start = 0.0, end = 0.0;
};

// The spans covered by both lists (each in time order, spans apart): in time order, none empty.
std::vector<Span> IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b);

// windows[s]: station s's windows of the satellite in time order; looks[s]: its look. A
// station's highest elevation in a shared window is at its window's TCA when that falls inside,
// else at the higher end: a window of a pass rises to its TCA and falls after it.
std::vector<SharedWindow> SharedWindowsOf(const std::vector<std::vector<PrecisePass>>& windows,
                                          const std::vector<LookFunction>& looks, int slot);

}  // namespace tav
