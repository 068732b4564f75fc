#pragma once
// Which device class speaks to an endpoint: a daemon over its own protocol,
// any other model through libhamlib. The links take such a factory, so a new
// protocol is one new class and one line here.

#include <functional>
#include <memory>

#include "station/Hamlib.h"
#include "station/StationDevice.h"

namespace tav {

using DeviceFactory = std::function<std::unique_ptr<StationDevice>(const DeviceEndpoint&)>;

std::unique_ptr<StationDevice> RotatorDevice(const DeviceEndpoint& endpoint);
std::unique_ptr<StationDevice> RadioDevice(const DeviceEndpoint& endpoint);

}  // namespace tav
