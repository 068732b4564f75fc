#pragma once
// The windows of a pass in which the satellite stands above a station's horizon mask, found
// from the pass the search gives over the flat horizon (elevation 0) and the model's look at
// any time. Times are UTC DayNumbers, as in PreciseEvents.h.
//
// Let g(t) = elevation - mask(azimuth). The scan steps only as far as these bounds prove that g
// keeps its sign:
// - Speed. The set's satellite moves relative to the turning Earth at most at
//   V = v + w r: v its speed at perigee by vis-viva (a from the mean motion), with 5 % and
//   0.3 km/s for the models' departures from a Kepler orbit, at least 8.0 km/s for an orbit low
//   enough to decay to the ground within the window, and never above the escape speed at the
//   Earth's surface; w the Earth's rotation and r 1.05 times the apogee's distance plus 100 km.
// - The line of sight. The topocentric frame turns with the Earth, so the line of sight turns at
//   |v perpendicular| / range. Over a step of h seconds from a sample of range R the range stays
//   above R - V s, so the angle turned is at most -ln(1 - V h / R). The sample's range rate also
//   holds part of the speed: the range's acceleration is at most V^2 / range + gravity at the
//   surface + Coriolis + centrifugal, so the range rate keeps most of its size over the step and
//   the perpendicular speed is at most sqrt(V^2 - rate^2) with the rate so lowered (and by
//   0.1 km/s more, for the models' velocity beside the derivative of their position).
// - The clearance. Elevation turns at most as fast as the line of sight, azimuth at that over
//   cos(elevation), so below an elevation c, g changes at most at sqrt(1 + s^2 / cos^2 c) times
//   it, s the mask's steepest slope. Below the mask's lowest point g < 0 whatever the azimuth,
//   above its highest point g > 0: in those bands the step is bounded by the elevation's way to
//   that point alone. c lies 5 degrees above the highest point; a path that leaves the band
//   under c turns at least back and forth over those degrees.
// - Both ends. A zero between two samples of one sign lies at least its reach from each, so a
//   stretch over which the line of sight turns less than the two reaches together holds none.
// - The bend. The line of sight u turns with |u''| <= 2 A / range + 5 V^2 / range^2 (A the
//   acceleration above), so elevation bends at most (|u''| + w^2) / cos(elevation) and azimuth
//   at |u''| / cos(elevation) + 2 w^2 / cos^2(elevation), w = V / range. Along one straight line
//   of the mask g'' is at most the elevation's bend plus the line's slope times the azimuth's;
//   at a corner g' jumps by at most the change of slope times the azimuth's rate. So between
//   two samples h seconds apart g stays within M h^2 / 8 + J h / 4 of its chord, and its rate
//   within M h / 2 + J of the chord's (J the jumps of the corners the azimuth can pass): g
//   keeps its sign when both samples clear that margin, and crosses 0 just once when the
//   chord's rate clears its own.
// The scan tries a step twice as long as the proven one or the last long step that held; when
// neither end test holds it, the sample is kept and halved towards until one does, or the
// proven step reaches it.
// Steps no shorter than 0.05 s: only a window (or gap) shorter than that, grazing the mask, can
// hide in one. Each crossing is narrowed by regula falsi (the Illinois form) on g to a bracket
// of a millisecond, and taken where the chord of g across that bracket meets 0.
//
// Mask points below 0 degrees count as 0: the windows lie inside the pass. A window's TCA is the
// pass's TCA when it falls inside the window, else the highest of the peaks that the window's
// ends and the scan's samples inside it show, each narrowed by Brent's method (PeakSearch.h; for
// a pass that rises and sets once, the end nearer the pass's TCA); its maximum elevation is the
// elevation there.

#include <functional>
#include <memory>
#include <vector>

#include "core/ElementSet.h"
#include "events/HorizonMask.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"

namespace tav {

// The look from the observer at a UTC DayNumber: azimuth, elevation, range and range rate.
using LookFunction = std::function<TrackPoint(double utc)>;

// The model's look, shared by the copies of the function.
LookFunction LookOf(std::shared_ptr<const OrbitModel> model);

// The set's satellite's largest speed relative to the turning Earth, km/s (V above).
double SpeedBoundKmS(const ElementSet& set);

// The windows of the pass above the mask, in time order: the pass itself for a flat mask at or
// below 0 degrees. A window that starts at the pass's AOS keeps its startsBefore and noAos, one
// that ends at its LOS its endsAfter, noLos and endsAtDecay. speedKmS: SpeedBoundKmS of the
// pass's set.
std::vector<PrecisePass> MaskedWindows(const PrecisePass& pass, const LookFunction& look,
                                       const HorizonMask& mask, double speedKmS);

// Of a run's windows over [startUtc, endUtc], those that hold some of it, each flagged as a
// pass cut by that window is: startsBefore when it rose before startUtc, endsAfter when it sets
// after endUtc. A pass up at an edge can have windows wholly beyond it, which are left out.
std::vector<PrecisePass> WindowsWithin(std::vector<PrecisePass> windows, double startUtc,
                                       double endUtc);

// Whether the mask changes any pass: a mask with a point above 0 degrees.
bool MaskCuts(const HorizonMask& mask);

}  // namespace tav
