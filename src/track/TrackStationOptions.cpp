/*
 * Defines the command-line options for the rotator and the radio as table rows, and turns what was
 * given into StationOptions. DefineStationOptions registers the rows on the app; after parsing,
 * ReadStationOptions checks which options go together and passes single values through Take to
 * their row's storing function. Some rows depend on values stored by others, so the reading order
 * is fixed in ReadStationOptions and does not follow the command line. An empty string means
 * success throughout, and the first refusal ends the reading.
 */
#include "track/TrackStationOptions.h"

#include <CLI/CLI.hpp>

#include "companion/OptionTable.h"
#include "companion/OptionValues.h"

namespace tav {

namespace {

using Kind = OptionKind;
using Row = OptionRow<StationOptions>;

const char* const kRotatorGroup = "Rotator";
const char* const kRadioGroup = "Radio";

// A hamlib model number for a device driven directly; false when hamlib has no such model.
bool StoreModel(std::optional<DeviceEndpoint>& endpoint, const std::string& text,
                bool (*known)(int model)) {
    // Only digits pass, so a sign or a space is refused. Nine digits at most keep std::stoi from
    // overflowing: 999999999 still fits a 32-bit int.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return false;
    const int number = std::stoi(text);
    if (!known(number)) return false;
    // This replaces the whole endpoint with an empty path, so the model has to be stored before
    // the -device row fills the path in.
    endpoint = DeviceEndpoint{number, "", false};
    return true;
}

// AZ/EL within the limits already read: beyond 360 only with --az-max, beyond 90 only with --flip.
bool StorePark(StationOptions& o, const std::string& text) {
    const double elMax = o.limits.flip ? 180.0 : 90.0;
    const std::size_t slash = text.find('/');
    // Without a slash, substr(0, npos) is the whole text and may well parse as an azimuth, but el
    // is then empty and the park is refused. "400/0" needs an azMax of at least 400, and "180/100"
    // needs flip.
    const auto az = ParseDecimal(text.substr(0, slash), 0.0, o.limits.azMax);
    const auto el = slash == std::string::npos ? std::nullopt
                                               : ParseDecimal(text.substr(slash + 1), 0.0, elMax);
    // The park is stored only when both halves parse, so a refused text leaves the earlier value
    // alone.
    if (az && el) o.park = AzEl{*az, *el};
    return az && el;
}

// In a message, {value} stands for the text refused.
// clang-format off
const Row kRows[] = {
    {"--rotator", kRotatorGroup, "HOST[:PORT]", Kind::Text, "", "", "", "",
     "rotctld at HOST[:PORT] (port 4533)", "--rotator is HOST[:PORT]", nullptr,
     [](StationOptions& o, const std::string& v) {
         // The result is stored before it is tested, so a refused HOST[:PORT] leaves no rotator
         // set.
         o.rotator = DaemonEndpoint(v, kNetRotatorModel, kRotctldPort);
         return o.rotator.has_value();
     }},
    {"--rotator-model", kRotatorGroup, "N", Kind::Text, "", "", "", "",
     "A rotator hamlib drives directly",
     "--rotator-model {value} is not a rotator model of hamlib (see --list-models)", nullptr,
     [](StationOptions& o, const std::string& v) {
         return StoreModel(o.rotator, v, HamlibHasRotatorModel);
     }},
    {"--rotator-device", kRotatorGroup, "PATH", Kind::Text, "", "", "", "",
     "Its port, e.g. /dev/ttyUSB0", "", nullptr,
     [](StationOptions& o, const std::string& v) { o.rotator->path = v; return true; }},
    {"--rotator-min-el", kRotatorGroup, "DEG", Kind::Measure, "0", "90", "degrees", "0",
     "Turned while above, {range} ({default})", "",
     [](StationOptions& o, double v) { o.rotatorMinElevation = v; }, nullptr},
    {"--rotator-step", kRotatorGroup, "DEG", Kind::Measure, "0.1", "30", "degrees", "1",
     "Least move worth a command, {range} ({default})", "",
     [](StationOptions& o, double v) { o.rotatorStep = v; }, nullptr},
    {"--park", kRotatorGroup, "AZ/EL", Kind::Text, "", "", "", "",
     "Park there after LOS (default: stay)",
     "--park is AZ/EL within the rotator's range, e.g. 180/0", nullptr, StorePark},
    {"--az-max", kRotatorGroup, "DEG", Kind::Measure, "360", "540", "degrees", "360",
     "Azimuth range with overlap, {range} ({default})", "",
     [](StationOptions& o, double v) { o.limits.azMax = v; }, nullptr},
    {"--flip", kRotatorGroup, "", Kind::Flag, "", "", "", "",
     "Elevation goes to 180: follow over the zenith", "", nullptr, nullptr},
    {"--radio", kRadioGroup, "HOST[:PORT]", Kind::Text, "", "", "", "",
     "rigctld at HOST[:PORT] (port 4532)", "--radio is HOST[:PORT]", nullptr,
     [](StationOptions& o, const std::string& v) {
         o.radio = DaemonEndpoint(v, kNetRadioModel, kRigctldPort);
         return o.radio.has_value();
     }},
    {"--radio-model", kRadioGroup, "N", Kind::Text, "", "", "", "",
     "A radio hamlib drives directly",
     "--radio-model {value} is not a radio model of hamlib (see --list-models)", nullptr,
     [](StationOptions& o, const std::string& v) {
         return StoreModel(o.radio, v, HamlibHasRadioModel);
     }},
    {"--radio-device", kRadioGroup, "PATH", Kind::Text, "", "", "", "",
     "Its port, e.g. /dev/ttyUSB1", "", nullptr,
     [](StationOptions& o, const std::string& v) { o.radio->path = v; return true; }},
    {"--radio-step", kRadioGroup, "HZ", Kind::Measure, "1", "100000", "Hz", "10",
     "Least change worth a command, {range} ({default})", "",
     [](StationOptions& o, double v) { o.radioStep = v; }, nullptr},
    {"--list-models", kRadioGroup, "", Kind::Flag, "", "", "", "",
     "List hamlib's rotator and radio models", "", nullptr, nullptr},
};
// clang-format on

// One given option's value into options, read by its row; the refusal, or "".
std::string Take(const std::string& name, const RawOptions& raw, StationOptions& options) {
    // The callers pass names from the table; for a name without a row the loop falls through and
    // nothing is stored.
    for (const Row& row : kRows) {
        if (LongName(row) != name) continue;
        const std::string& text = raw.texts.at(name);
        // Text rows need a storeText function, and the others go to TakeNumber. Flag rows have no
        // storing function at all: ReadStationOptions takes them from raw.flags and must not send
        // them here.
        if (row.kind != Kind::Text) return TakeNumber(row, text, options);
        if (row.storeText(options, text)) return "";
        std::string refusal = row.message;
        const std::size_t at = refusal.find("{value}");
        // The 7 is the length of "{value}", and only its first occurrence is replaced. A row whose
        // storeText can fail needs a message, because an empty refusal would read as success.
        if (at != std::string::npos) refusal.replace(at, 7, text);
        return refusal;
    }
    return "";
}

}  // namespace

void DefineStationOptions(CLI::App& app, RawOptions& raw) {
    for (const Row& row : kRows) AddOptionRow(app, row, false, raw);
}

// DefineStationOptions must have run on the same app and raw, because app.count throws for an
// option that was never defined. After a refusal, options may already hold the values read before
// it.
std::string ReadStationOptions(const CLI::App& app, const RawOptions& raw, bool hasFrequency,
                               StationOptions& options) {
    auto given = [&](const std::string& name) { return app.count(name) > 0; };
    auto take = [&](const std::string& name) {
        return given(name) ? Take(name, raw, options) : std::string();
    };
    // Set ahead of the checks, so the flag is known to the caller even when a refusal follows.
    options.listModels = raw.flags.at("--list-models");
    // Each device from --X HOST[:PORT] or --X-model N [--X-device PATH].
    for (const std::string device : {"--rotator", "--radio"}) {
        // The -device row writes through the optional endpoint, which is empty unless the model
        // has been stored. This check guarantees that a model was given.
        if (given(device + "-device") && !given(device + "-model"))
            return device + "-device goes with " + device + "-model";
        // Both forms fill the same endpoint, so the later one would silently replace the earlier.
        if (given(device) && given(device + "-model"))
            return device + " and " + device + "-model exclude each other";
        // The model comes before the device because storing it creates the endpoint that takes the
        // path. A refused model returns at once, so the path is never written to an empty
        // endpoint.
        for (const std::string& name : {device, device + "-model", device + "-device"})
            if (const std::string why = take(name); !why.empty()) return why;
    }
    if (options.radio && !hasFrequency)
        return "a radio needs --downlink, --uplink or --transmitters to tune";

    // These checks wait until the devices are read, because options.rotator then tells whether
    // either form produced one.
    for (const char* name : {"--rotator-min-el", "--rotator-step", "--park", "--az-max", "--flip"})
        if (given(name) && !options.rotator) return std::string(name) + " goes with a rotator";
    if (given("--radio-step") && !options.radio) return "--radio-step goes with a radio";

    // The azimuth limit has to be stored before the park is checked against it. That way "--park
    // 400/0 --az-max 450" is accepted whichever of the two is typed first.
    for (const char* name : {"--rotator-min-el", "--rotator-step", "--az-max"})
        if (const std::string why = take(name); !why.empty()) return why;
    // The park is read within the limits the rotator is given.
    options.limits.flip = raw.flags.at("--flip");
    for (const char* name : {"--park", "--radio-step"})
        if (const std::string why = take(name); !why.empty()) return why;
    return "";
}

}  // namespace tav
