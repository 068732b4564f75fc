/*
 * Two inverse scalings by one shared factor, the downlink multiplying and the uplink dividing.
 */
#include "model/Doppler.h"

namespace tav {

namespace {

constexpr double kLightKmS = 299792.458;

}  // namespace

double DopplerShiftedMHz(double downlinkMHz, double rangeRateKmS) {
    return downlinkMHz * (1.0 - rangeRateKmS / kLightKmS);
}

double UplinkShiftedMHz(double uplinkMHz, double rangeRateKmS) {
    // At 7 km/s receding, 145 MHz is sent about 3.4 kHz higher.
    return uplinkMHz / (1.0 - rangeRateKmS / kLightKmS);
}

}  // namespace tav
