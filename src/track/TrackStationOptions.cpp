#include "track/TrackStationOptions.h"

#include <CLI/CLI.hpp>

#include "companion/OptionValues.h"

namespace tav {

namespace {

std::optional<int> ModelNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    return std::stoi(text);
}

struct DeviceKind {
    const char* name;  // "rotator" or "radio", as in the options' names
    int port, netModel;
    bool (*known)(int model);
};
constexpr DeviceKind kRotator{"rotator", kRotctldPort, kNetRotatorModel, HamlibHasRotatorModel};
constexpr DeviceKind kRadio{"radio", kRigctldPort, kNetRadioModel, HamlibHasRadioModel};

// One device from --X HOST[:PORT] or --X-model N [--X-device PATH]; "" when well.
std::string ReadDevice(const CLI::App& app, const DeviceKind& kind, const std::string& hostPort,
                       const std::string& modelText, const std::string& device,
                       std::optional<DeviceEndpoint>& endpoint) {
    const std::string option = std::string("--") + kind.name;
    auto given = [&](const std::string& name) { return app.count(name) > 0; };
    const bool daemon = given(option), model = given(option + "-model");
    if (given(option + "-device") && !model)
        return option + "-device goes with " + option + "-model";
    if (daemon && model) return option + " and " + option + "-model exclude each other";
    if (daemon) {
        endpoint = DaemonEndpoint(hostPort, kind.netModel, kind.port);
        if (!endpoint) return option + " is HOST[:PORT]";
    } else if (model) {
        const std::optional<int> number = ModelNumber(modelText);
        if (!number || !kind.known(*number))
            return option + "-model " + modelText + " is not a " + kind.name +
                   " model of hamlib (see --list-models)";
        endpoint = DeviceEndpoint{*number, device, false};
    }
    return "";
}

}  // namespace

void DefineStationOptions(CLI::App& app, RawStationOptions& raw) {
    const char* rotator = "Rotator";
    app.add_option("--rotator", raw.rotator, "rotctld at HOST[:PORT] (port 4533)")
        ->type_name("HOST[:PORT]")
        ->group(rotator);
    app.add_option("--rotator-model", raw.rotatorModel, "A rotator hamlib drives directly")
        ->type_name("N")
        ->group(rotator);
    app.add_option("--rotator-device", raw.rotatorDevice, "Its port, e.g. /dev/ttyUSB0")
        ->type_name("PATH")
        ->group(rotator);
    app.add_option("--rotator-min-el", raw.minElevation, "Turned while above, 0 to 90 (0)")
        ->type_name("DEG")
        ->group(rotator);
    app.add_option("--rotator-step", raw.step, "Least move worth a command, 0.1 to 30 (1)")
        ->type_name("DEG")
        ->group(rotator);
    app.add_option("--park", raw.park, "Park there after LOS (default: stay)")
        ->type_name("AZ/EL")
        ->group(rotator);
    app.add_option("--az-max", raw.azMax, "Azimuth range with overlap, 360 to 540 (360)")
        ->type_name("DEG")
        ->group(rotator);
    app.add_flag("--flip", raw.flip, "Elevation goes to 180: follow over the zenith")
        ->group(rotator);

    const char* radio = "Radio";
    app.add_option("--radio", raw.radio, "rigctld at HOST[:PORT] (port 4532)")
        ->type_name("HOST[:PORT]")
        ->group(radio);
    app.add_option("--radio-model", raw.radioModel, "A radio hamlib drives directly")
        ->type_name("N")
        ->group(radio);
    app.add_option("--radio-device", raw.radioDevice, "Its port, e.g. /dev/ttyUSB1")
        ->type_name("PATH")
        ->group(radio);
    app.add_option("--radio-step", raw.radioStep, "Least change worth a command, 1 to 100000 (10)")
        ->type_name("HZ")
        ->group(radio);
    app.add_flag("--list-models", raw.listModels, "List hamlib's rotator and radio models")
        ->group(radio);
}

std::string ReadStationOptions(const CLI::App& app, const RawStationOptions& raw, bool hasFrequency,
                               StationOptions& options) {
    auto given = [&](const char* name) { return app.count(name) > 0; };
    options.listModels = raw.listModels;
    std::string why = ReadDevice(app, kRotator, raw.rotator, raw.rotatorModel, raw.rotatorDevice,
                                 options.rotator);
    if (!why.empty()) return why;
    why = ReadDevice(app, kRadio, raw.radio, raw.radioModel, raw.radioDevice, options.radio);
    if (!why.empty()) return why;
    if (options.radio && !hasFrequency)
        return "a radio needs --downlink, --uplink or --transmitters to tune";

    for (const char* name : {"--rotator-min-el", "--rotator-step", "--park", "--az-max", "--flip"})
        if (given(name) && !options.rotator) return std::string(name) + " goes with a rotator";
    if (given("--radio-step") && !options.radio) return "--radio-step goes with a radio";

    if (given("--rotator-min-el")) {
        const auto value = ParseDecimal(raw.minElevation, 0.0, 90.0);
        if (!value) return "--rotator-min-el is 0 to 90 degrees";
        options.rotatorMinElevation = *value;
    }
    if (given("--rotator-step")) {
        const auto value = ParseDecimal(raw.step, 0.1, 30.0);
        if (!value) return "--rotator-step is 0.1 to 30 degrees";
        options.rotatorStep = *value;
    }
    if (given("--az-max")) {
        const auto value = ParseDecimal(raw.azMax, 360.0, 540.0);
        if (!value) return "--az-max is 360 to 540 degrees";
        options.limits.azMax = *value;
    }
    options.limits.flip = raw.flip;
    if (given("--park")) {
        const double elMax = options.limits.flip ? 180.0 : 90.0;
        const std::size_t slash = raw.park.find('/');
        const auto az = ParseDecimal(raw.park.substr(0, slash), 0.0, options.limits.azMax);
        const auto el = slash == std::string::npos
                            ? std::nullopt
                            : ParseDecimal(raw.park.substr(slash + 1), 0.0, elMax);
        if (!az || !el) return "--park is AZ/EL within the rotator's range, e.g. 180/0";
        options.park = AzEl{*az, *el};
    }
    if (given("--radio-step")) {
        const auto value = ParseDecimal(raw.radioStep, 1.0, 100000.0);
        if (!value) return "--radio-step is 1 to 100000 Hz";
        options.radioStep = *value;
    }
    return "";
}

}  // namespace tav
