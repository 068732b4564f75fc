#pragma once
// Where the station (rotator and radio) attaches to tav-track: each tick the
// live screen hands it the followed satellite, shows one status line per
// device it reports, and passes on the operator's keys. Whatever the station
// does that can block must not happen in these calls: they run on the
// screen's thread.

#include <optional>
#include <string>
#include <vector>

#include "core/UtcTime.h"
#include "model/PassTypes.h"

namespace tav {

struct StationTarget {
    bool valid = false;  // false: no satellite to follow (nothing chosen has a pass)
    std::string satellite;
    UtcInstant now;  // the tracking clock's time (simulated with --at)
    bool up = false;
    double azimuth = 0.0, elevation = 0.0, rangeRateKmS = 0.0;
    // The pass now up, else the next, to the whole second; no LOS for a satellite that never sets.
    UtcInstant aos, los;
    double maxElevation = 0.0, aosAzimuth = 0.0;
    bool hasPass = false, endsAfter = false;
    PrecisePass pass;                              // the same pass in the model's terms
    std::optional<double> downlinkMHz, uplinkMHz;  // Doppler-corrected
    bool inverting = false;
    // The transmitter worked: its frequencies at the satellite, how far the
    // operator has tuned from them (Hz), and the radio's modes and tone.
    std::optional<double> nominalDownlinkMHz, nominalUplinkMHz;
    double tuneHz = 0.0;
    std::string mode, uplinkMode;  // as the transmitter list writes them
    std::optional<double> toneHz;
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
    // Engaged: commands are sent at all.
    virtual void ToggleRotator() = 0;
    virtual void ToggleRadio() = 0;
    virtual void Park() = 0;
    // Tracking: the rotator follows the pass (else it takes Nudge), the radio
    // the Doppler shift (else it stays on the nominal frequencies).
    virtual void ToggleRotatorTracking() {}
    virtual void ToggleRadioTracking() {}
    virtual void Nudge(double /*azimuth*/, double /*elevation*/) {}
    // Every device closed and opened again at once, its back-off forgotten.
    virtual void Reconnect() {}
    // How far the operator turned the radio's own knob since asked last (Hz
    // of downlink), to be kept as the tuning.
    virtual double TakeKnobHz() { return 0.0; }
};

}  // namespace tav
