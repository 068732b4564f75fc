#pragma once
// The radio's frequencies during a pass: the downlink as received and the
// uplink as it must be sent so the satellite hears it on its nominal
// frequency. Pure, so it is tested without a radio.

#include <optional>

namespace tav {

struct RadioFrequencies {
    std::optional<long long> rxHz;  // receive (downlink), Hz
    std::optional<long long> txHz;  // transmit (uplink), Hz
};

struct RadioSettings {
    std::optional<double> downlinkMHz, uplinkMHz;  // nominal, at the satellite
    bool inverting = false;  // inverting transponder: tuning the downlink up moves the uplink down
    double step = 10.0;      // least change, Hz, worth a command
    double rate = 1.0;       // commands per second at most
};

// The Doppler-corrected pair for this range rate (km/s, positive receding).
// tuneHz is how far the operator has moved across the transponder's passband
// from the nominal downlink; the uplink follows it, against it when inverting.
RadioFrequencies DopplerFrequencies(const RadioSettings& settings, double rangeRateKmS,
                                    double tuneHz = 0.0);

class RadioPolicy {
public:
    explicit RadioPolicy(RadioSettings settings) : settings(settings) {}

    // The frequencies to command now (time: the tracking clock, UTC DayNumber),
    // or none when neither moved by the step since the last command or the
    // rate forbids one yet.
    std::optional<RadioFrequencies> Step(double now, double rangeRateKmS, double tuneHz = 0.0);
    // Control switched off and on again: the next pair is sent afresh.
    void Forget() { last.reset(); }
    // Another transmitter: its frequencies from now on, sent at once.
    void Retune(const RadioSettings& next) {
        settings = next;
        last.reset();
    }
    const RadioSettings& Settings() const { return settings; }

private:
    RadioSettings settings;
    std::optional<RadioFrequencies> last;
    double lastTime = 0.0;
};

}  // namespace tav
