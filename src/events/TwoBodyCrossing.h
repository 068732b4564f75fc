#pragma once
// Where the height over an observer's horizon plane would cross zero on the two-body orbit
// through one sample, for the scan of events/Sgp4Passes: a guess to place a leap by, never a
// proof. Over the minutes of an approach or a pass it lies within seconds of SGP4's crossing
// (J2 moves a low orbit a few kilometres in that time), where the parabola through the sample
// is off by a minute or more.

#include <optional>

#include "sgp4/Frames.h"

namespace tav {

struct CrossingGuess {
    double seconds = 0.0;  // from the sample
    double rate = 0.0;     // the height's rate there, km/s
};

// The crossing next to `start` seconds after the sample (its Earth-fixed state), at which the
// height (along zenith, less k: the observer's distance from the Earth's centre along it) rises
// where `rising`, falls elsewhere; none where the orbit is no ellipse or Newton's steps do not
// settle on such a crossing.
std::optional<CrossingGuess> TwoBodyCrossing(const EarthFixedState& state, const Vec3& zenith,
                                             double k, double start, bool rising);

}  // namespace tav
