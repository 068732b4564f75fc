/*
 * Computes the Doppler-corrected pair and decides whether it is worth a command. Step compares
 * each new pair with the last one it returned, first by distance and then by time. With no such
 * pair, at the start or after Forget or Retune, both tests are skipped.
 */
#include "station/RadioPolicy.h"

#include <cmath>
#include <cstdlib>

#include "model/Doppler.h"
#include "model/PassTypes.h"

namespace tav {

namespace {

// How far a frequency moved; a frequency that appears or goes counts as moved.
bool Moved(const std::optional<long long>& a, const std::optional<long long>& b, double step) {
    if (a.has_value() != b.has_value()) return true;
    return a && std::llabs(*a - *b) >= step;
}

}  // namespace

RadioFrequencies DopplerFrequencies(const RadioSettings& settings, double rangeRateKmS,
                                    double tuneHz) {
    RadioFrequencies f;
    const double tuneMHz = tuneHz / 1e6;
    if (settings.downlinkMHz)
        f.rxHz =
            std::llround(DopplerShiftedMHz(*settings.downlinkMHz + tuneMHz, rangeRateKmS) * 1e6);
    if (settings.uplinkMHz) {
        // Inverting, a tune of +5000 Hz takes an uplink of 145.900 MHz to 145.895.
        const double atSatellite = *settings.uplinkMHz + (settings.inverting ? -tuneMHz : tuneMHz);
        f.txHz = std::llround(UplinkShiftedMHz(atSatellite, rangeRateKmS) * 1e6);
    }
    return f;
}

std::optional<RadioFrequencies> RadioPolicy::Step(double now, double rangeRateKmS, double tuneHz) {
    const RadioFrequencies want = DopplerFrequencies(settings, rangeRateKmS, tuneHz);
    if (!want.rxHz && !want.txHz) return std::nullopt;
    if (last) {
        if (!Moved(want.rxHz, last->rxHz, settings.step) &&
            !Moved(want.txHz, last->txHz, settings.step))
            return std::nullopt;
        // Days to seconds; a clock set back gives a negative value, which does not hold the
        // command off.
        const double since = (now - lastTime) * 86400.0;
        if (since >= 0.0 && since < 1.0 / settings.rate - 1e-3) return std::nullopt;
    }
    // Stored only when returned, so small drifts add up until they reach the step.
    last = want;
    lastTime = now;
    return want;
}

}  // namespace tav
