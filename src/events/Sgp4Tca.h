#pragma once
// The peak of a single-peaked SGP4 pass from two evaluations, for events/Sgp4Peak.
//
// The sine of the elevation, s, is the height over the horizon plane over the range; its rate
// comes from SGP4's velocity and its second derivative from the acceleration of gravity with
// J2 and of the turning frame. A first sample goes where the quintic through the ends' values,
// rates and second derivatives peaks, a second on the far side of the peak from its Newton
// step, so that the two straddle the peak. Between them the rate is a cubic (their rates and
// slopes), and SGP4's velocity lying a few mm/s off its position's derivative is taken out by the
// values: the integral of the rate between the samples (the trapezoid with its slopes'
// correction, exact to the fifth derivative) must equal the change of s.

#include <functional>
#include <optional>

#include "sgp4/Frames.h"

namespace tav {

struct Sgp4TcaOrbit {
    const Vec3& site;
    const Vec3& zenith;
    // The Earth-fixed state at a UTC DayNumber (one model evaluation); a zero state where the
    // model gives none.
    std::function<EarthFixedState(double)> state;
};

// The TCA of the pass from aos to los (UTC DayNumbers, with the states there); none where the
// pass does not rise at its start and set at its end, or the samples do not close round one
// peak within a few evaluations: the caller then searches as for any pass.
std::optional<double> StraddledTca(const Sgp4TcaOrbit& orbit, double aos,
                                   const EarthFixedState& aosState, double los,
                                   const EarthFixedState& losState);

}  // namespace tav
