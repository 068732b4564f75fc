/*
 * Translates between the radio's whole-hertz frequency pairs and the generic setpoints that the
 * link's worker thread carries. Tune posts a pair with its modes and tone; Status turns one worker
 * snapshot back into radio terms. An absent frequency stays absent in both directions.
 */
#include "station/RadioLink.h"

#include <cmath>

#include "station/DeviceFactory.h"

namespace tav {

namespace {

std::optional<long long> AsHz(const std::optional<double>& v) {
    if (!v) return std::nullopt;
    // Setpoints hold doubles, so a reading of 145800000.4 becomes 145800000 Hz.
    return std::llround(*v);
}

std::optional<RadioFrequencies> AsFrequencies(const std::optional<Setpoint>& s) {
    if (!s) return std::nullopt;
    return RadioFrequencies{AsHz(s->first), AsHz(s->second)};
}

std::optional<double> AsValue(const std::optional<long long>& hz) {
    if (!hz) return std::nullopt;
    return static_cast<double>(*hz);
}

}  // namespace

RadioLink::RadioLink(const DeviceEndpoint& endpoint, std::function<double()> clock, CommandLog* log)
    : RadioLink(RadioDevice(endpoint), EndpointText(endpoint, "radio"), std::move(clock), log) {}

RadioLink::RadioLink(std::unique_ptr<StationDevice> device, std::string where,
                     std::function<double()> clock, CommandLog* log)
    : worker(std::make_unique<LinkWorker>(std::move(device), "radio", std::move(where),
                                          std::move(clock), log)) {}

void RadioLink::Tune(const RadioFrequencies& f, const RadioSetup& setup) {
    worker->Post({Setpoint::Kind::Set, AsValue(f.rxHz), AsValue(f.txHz), setup.mode, setup.txMode,
                  setup.toneHz});
}

RadioStatus RadioLink::Status() const {
    const LinkSnapshot s = worker->Snapshot();
    // With 3 pairs taken, a reading made after the second is out of date and gives false. The test
    // for more than 0 excludes readings made before any command, where 0 would equal 0.
    return {s.state,
            s.line,
            AsFrequencies(s.commanded),
            AsFrequencies(s.reported),
            s.commands > 0 && s.readAfter == s.commands,
            s.commands};
}

}  // namespace tav
