#pragma once
// A pass's AOS, TCA and LOS as instants: the search writes them as bare DayNumbers, and this is
// the one place tav-track reads them so.

#include <algorithm>

#include "core/UtcTime.h"
#include "model/PassTypes.h"

namespace tav {

inline DayNumber AosOf(const PrecisePass& pass) { return {pass.aos}; }
inline DayNumber TcaOf(const PrecisePass& pass) { return {pass.tca}; }
inline DayNumber LosOf(const PrecisePass& pass) { return {pass.los}; }
inline DayNumber TimeOf(const TrackPoint& point) { return {point.time}; }

// The step of a pass's track as drawn and as the rotator plans it: a few hundred points draw
// any pass, and a satellite that never sets is not walked second by second.
inline double PlotStepSeconds(const PrecisePass& pass) {
    return std::max(10.0, SecondsBetween(AosOf(pass), LosOf(pass)) / 300.0);
}

}  // namespace tav
