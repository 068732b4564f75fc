#pragma once
// Where the station (rotator and radio) attaches to tav-track: each tick the
// live screen hands it the followed satellite, shows one status line per
// device it reports, and passes on the keys r, f and p. Whatever the station
// does that can block must not happen in these calls: they run on the
// screen's thread.

#include <optional>
#include <string>
#include <vector>

#include "events/PreciseEvents.h"

namespace tav {

struct StationTarget {
    bool valid = false;  // false: no satellite to follow (nothing chosen has a pass)
    std::string satellite;
    double utc = 0.0;  // the tracking clock's time, Unix seconds (simulated with --at)
    bool up = false;
    double azimuth = 0.0, elevation = 0.0, rangeRateKmS = 0.0;
    // The pass now up, else the next (Unix seconds); no LOS for a satellite that never sets.
    double aos = 0.0, los = 0.0, maxElevation = 0.0, aosAzimuth = 0.0;
    bool hasPass = false, endsAfter = false;
    PrecisePass pass;  // the same pass in the model's terms (UTC DayNumbers)
    std::optional<double> downlinkMHz, uplinkMHz;  // Doppler-corrected
    bool inverting = false;
};

class StationLink {
public:
    virtual ~StationLink() = default;
    // Called --rate times a second of the tracking clock.
    virtual void Follow(const StationTarget& target) = 0;
    // One line per device, as it should read on the screen now.
    virtual std::vector<std::string> StatusLines() const = 0;
    // Whether each of those lines tells a fault (drawn in the warning colour).
    virtual std::vector<bool> FaultLines() const { return {}; }
    virtual void ToggleRotator() = 0;
    virtual void ToggleRadio() = 0;
    virtual void Park() = 0;
};

}  // namespace tav
