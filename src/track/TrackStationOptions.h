#pragma once
// tav-track's options for the rotator and the radio: which device each is
// (a daemon at HOST[:PORT], or a model hamlib drives directly) and how they
// are steered during a pass.

#include <optional>
#include <string>

#include "station/Hamlib.h"
#include "station/RotatorPolicy.h"

namespace CLI {
class App;
}

namespace tav {

struct StationOptions {
    std::optional<DeviceEndpoint> rotator, radio;  // none: not steered
    double rotatorMinElevation = 0.0;
    double rotatorStep = 1.0;
    std::optional<AzEl> park;  // none: stays after LOS
    RotatorLimits limits;
    double radioStep = 10.0;  // Hz
    bool listModels = false;
};

// The text the options are read into, before they are checked.
struct RawStationOptions {
    std::string rotator, rotatorModel, rotatorDevice, radio, radioModel, radioDevice;
    std::string minElevation, step, park, azMax, radioStep;
    bool flip = false, listModels = false;
};

void DefineStationOptions(CLI::App& app, RawStationOptions& raw);
// Checks what was given; the one-line reason for a refusal, or "".
// hasFrequency: --downlink, --uplink or a transmitter file is there (a radio needs one).
std::string ReadStationOptions(const CLI::App& app, const RawStationOptions& raw, bool hasFrequency,
                               StationOptions& options);

}  // namespace tav
