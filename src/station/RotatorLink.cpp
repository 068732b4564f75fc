/*
 * Carries rotator positions and actions to the link's worker thread as setpoints and reads its
 * snapshot back as azimuth and elevation. Point, Stop and Park all post to the same worker, where
 * the newest setpoint replaces one not yet sent.
 */
#include "station/RotatorLink.h"

#include <cmath>

#include "station/DeviceFactory.h"

namespace tav {

namespace {

std::optional<AzEl> AsAzEl(const std::optional<Setpoint>& s) {
    // Both axes are needed: a setpoint without numbers, as Stop and Park post, gives no position.
    if (!s || !s->first || !s->second) return std::nullopt;
    return AzEl{*s->first, *s->second};
}

}  // namespace

RotatorLink::RotatorLink(const DeviceEndpoint& endpoint, std::function<double()> clock,
                         CommandLog* log)
    : RotatorLink(RotatorDevice(endpoint), EndpointText(endpoint, "rotator"), std::move(clock),
                  log) {}

RotatorLink::RotatorLink(std::unique_ptr<StationDevice> device, std::string where,
                         std::function<double()> clock, CommandLog* log)
    : worker(std::make_unique<LinkWorker>(std::move(device), "rotator", std::move(where),
                                          std::move(clock), log)) {}

void RotatorLink::Point(const AzEl& p) {
    worker->Post({Setpoint::Kind::Set, p.azimuth, p.elevation});
}
void RotatorLink::Stop() { worker->Post({Setpoint::Kind::Stop, {}, {}}); }
void RotatorLink::Park() { worker->Post({Setpoint::Kind::Park, {}, {}}); }

RotatorStatus RotatorLink::Status() const {
    const LinkSnapshot s = worker->Snapshot();
    // The range passes through unchanged, and is empty until the device has reported one.
    return {s.state, s.line, AsAzEl(s.commanded), AsAzEl(s.reported), s.range};
}

}  // namespace tav
