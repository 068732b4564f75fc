/*
 * Chooses by the daemon flag alone; a daemon device gets just the path, a hamlib device the whole
 * endpoint, model included.
 */
#include "station/DeviceFactory.h"

#include "station/DaemonDevices.h"
#include "station/HamlibDevices.h"

namespace tav {

std::unique_ptr<StationDevice> RotatorDevice(const DeviceEndpoint& endpoint) {
    return endpoint.daemon ? DaemonRotator(endpoint.path) : HamlibRotator(endpoint);
}

std::unique_ptr<StationDevice> RadioDevice(const DeviceEndpoint& endpoint) {
    return endpoint.daemon ? DaemonRadio(endpoint.path) : HamlibRadio(endpoint);
}

}  // namespace tav
