#pragma once
// tav-track's options for the rotator and the radio: which device each is
// (a daemon at HOST[:PORT], or a model hamlib drives directly) and how they
// are steered during a pass. They are rows of the companions' option table,
// as tav-track's other options are.

#include <optional>
#include <string>

#include "station/Hamlib.h"
#include "station/RotatorPolicy.h"

namespace CLI {
class App;
}

namespace tav {

struct RawOptions;

struct StationOptions {
    std::optional<DeviceEndpoint> rotator, radio;  // none: not steered
    double rotatorMinElevation = 0.0;
    double rotatorStep = 1.0;
    std::optional<AzEl> park;  // none: stays after LOS
    RotatorLimits limits;
    double radioStep = 10.0;  // Hz
    bool listModels = false;
};

// The rotator's and the radio's rows on app, read into raw with the others.
void DefineStationOptions(CLI::App& app, RawOptions& raw);
// Checks what was given; the one-line reason for a refusal, or "".
// hasFrequency: --downlink, --uplink or a transmitter file is there (a radio needs one).
std::string ReadStationOptions(const CLI::App& app, const RawOptions& raw, bool hasFrequency,
                               StationOptions& options);

}  // namespace tav
