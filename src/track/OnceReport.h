#pragma once
// tav-track --once: the state of the chosen satellites at one second, as a
// short table or as one JSON object, for scripts and status bars.

#include <string>
#include <vector>

#include "core/Observer.h"
#include "core/UtcTime.h"
#include "track/TrackState.h"

namespace tav {

struct OnceContext {
    UtcInstant at;  // the whole second described
    Observer observer;
    double maxAgeDays = 14.0;  // elements further from the second are stale; 0: never
};

// LF lines: a heading, then one row per satellite in the order given.
std::string OnceText(const OnceContext& context, const std::vector<SatelliteNow>& satellites);
// One object and a line end.
std::string OnceJson(const OnceContext& context, const std::vector<SatelliteNow>& satellites);

}  // namespace tav
