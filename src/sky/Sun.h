#pragma once
// The Sun's geocentric position from the low-accuracy solar coordinates of J. Meeus,
// "Astronomical Algorithms" (2nd ed., ch. 25): good to about 0.01 degree from 1950 to 2100, and
// a few trigonometric terms, so it can be evaluated at every step of a pass.
//
// The frame is the mean equator and equinox of date. The satellite model's TEME frame has the
// true equator instead; the two differ by the nutation in obliquity, under 0.003 degree, far
// below what the shadow and the twilight need, so the vector serves directly in TEME.

#include "core/CivilCalendar.h"
#include "sky/InertialVector.h"

namespace tav {

// jd = dayNumber + julianDateAtDayNumberZero, under the name the sky's callers use.
inline constexpr double julianDateAtDayNumberZero = kDayNumberJulian;

inline constexpr double astronomicalUnitKm = 149597870.7;
inline constexpr double sunRadiusKm = 695700.0;

// The Sun's position at a UTC Julian date, km. UTC stands in for dynamical time: the minute or
// so between them moves the Sun by under 0.001 degree.
InertialVector SunPositionKm(double jdUtc);

}  // namespace tav
