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
    // The reading was taken after the last pair was taken: a difference
    // between the two is the operator's hand on the radio's knob.
    bool reportedSinceCommand = false;
    long commands = 0;  // pairs the radio took so far
};

// How the radio is to be set besides its frequencies: "" or nothing leaves it.
struct RadioSetup {
    std::string mode, txMode;
    std::optional<double> toneHz;  // 0 turns a tone off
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

    // Replaces any pair not yet sent; the mode and tone go out when they change.
    void Tune(const RadioFrequencies& frequencies, const RadioSetup& setup = {});
    void Reconnect() { worker->Reconnect(); }
    RadioStatus Status() const;

private:
    std::unique_ptr<LinkWorker> worker;
};

}  // namespace tav
