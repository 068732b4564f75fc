#pragma once
// rotctld and rigctld spoken to directly over their text protocol, each link
// on its own connection, so that neither waits on the other or on libhamlib.

#include <memory>
#include <string>

#include "station/StationDevice.h"

namespace tav {

// The daemon at "host:port".
std::unique_ptr<StationDevice> DaemonRotator(std::string hostPort);
std::unique_ptr<StationDevice> DaemonRadio(std::string hostPort);

}  // namespace tav
