#pragma once
// The Doppler shift of a satellite's radio link, the one formula behind
// tav-list's track rows, tav-track's screen and the radio it tunes. The
// range rate is in km/s, positive while the satellite recedes.

namespace tav {

// The downlink frequency received here: f (1 - rate / c).
double DopplerShiftedMHz(double downlinkMHz, double rangeRateKmS);

// The uplink frequency to send so that the satellite, which hears the sent
// frequency times (1 - rate / c), hears uplinkMHz.
double UplinkShiftedMHz(double uplinkMHz, double rangeRateKmS);

}  // namespace tav
