#pragma once
// Rotators and radios that libhamlib drives in this process (a serial
// device, hamlib's dummies). libhamlib writes shared buffers (its debug text)
// in every call, so these devices take turns in it; the daemons are spoken to
// without it (see DaemonDevices.h).

#include <memory>

#include "station/Hamlib.h"
#include "station/StationDevice.h"

namespace tav {

std::unique_ptr<StationDevice> HamlibRotator(const DeviceEndpoint& endpoint);
std::unique_ptr<StationDevice> HamlibRadio(const DeviceEndpoint& endpoint);

}  // namespace tav
