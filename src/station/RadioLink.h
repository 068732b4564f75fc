#pragma once
// The radio as tav-track drives it: rigctld through hamlib's network
// backend, or any radio model hamlib drives directly. The receive frequency
// goes to the current VFO; a transmit frequency turns split on (transmit on
// VFO B) and goes there. Every call returns at once; the talking happens on
// the link's own thread (see LinkWorker.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "station/Hamlib.h"
#include "station/LinkWorker.h"
#include "station/RadioPolicy.h"

namespace tav {

struct RadioStatus {
    LinkState state = LinkState::Connecting;
    std::string line;                           // "connected to ...", or the fault in one line
    std::optional<RadioFrequencies> commanded;  // the last pair sent
    std::optional<RadioFrequencies> reported;   // what the radio says it is tuned to
};

class RadioLink {
public:
    // clock: the tracking clock (UTC DayNumber) for the log; log may be null.
    // The device for this endpoint that DeviceFactory.h picks.
    RadioLink(const DeviceEndpoint& endpoint, std::function<double()> clock,
              CommandLog* log = nullptr);
    // Any device; where: how the status names it.
    RadioLink(std::unique_ptr<StationDevice> device, std::string where,
              std::function<double()> clock, CommandLog* log = nullptr);

    void Tune(const RadioFrequencies& frequencies);  // replaces any pair not yet sent
    RadioStatus Status() const;

private:
    std::unique_ptr<LinkWorker> worker;
};

}  // namespace tav
