#pragma once
// The rotator as tav-track drives it: rotctld through hamlib's network
// backend, or any rotator model hamlib drives directly. Every call returns at
// once; the talking happens on the link's own thread (see LinkWorker.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "station/Hamlib.h"
#include "station/LinkWorker.h"
#include "station/RotatorPolicy.h"

namespace tav {

struct RotatorStatus {
    LinkState state = LinkState::Connecting;
    std::string line;                  // "connected to ...", or the fault in one line
    std::optional<AzEl> commanded;     // the last position sent
    std::optional<AzEl> reported;      // what the rotator says it points at
    std::optional<DeviceRange> range;  // the axes' range it reports, once connected
};

class RotatorLink {
public:
    // clock: the tracking clock (UTC DayNumber) for the log; log may be null.
    // The device for this endpoint that DeviceFactory.h picks.
    RotatorLink(const DeviceEndpoint& endpoint, std::function<double()> clock,
                CommandLog* log = nullptr);
    // Any device; where: how the status names it.
    RotatorLink(std::unique_ptr<StationDevice> device, std::string where,
                std::function<double()> clock, CommandLog* log = nullptr);

    void Point(const AzEl& position);  // replaces any position not yet sent
    void Stop();
    void Park();  // the rotator's own park position (use Point for --park AZ/EL)
    void Reconnect() { worker->Reconnect(); }
    RotatorStatus Status() const;

private:
    std::unique_ptr<LinkWorker> worker;
};

}  // namespace tav
