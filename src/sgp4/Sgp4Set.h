#pragma once
// An element set of the table as SGP4 takes it, and the clock the passes are searched on.

#include "core/ElementSet.h"
#include "sgp4/Sgp4.h"

namespace tav {

// Days from SGP4's epoch origin (1949 December 31 00:00 UTC) to TAV's UTC DayNumber 0
// (1 January 1978 00:00 UTC).
inline constexpr double kDayNumberToSgp4Days = 10228.0;
// The Julian date of DayNumber 0.
inline constexpr double kDayNumberJulian = 2443509.5;

// The set's mean elements: degrees to radians, revolutions a day to radians a minute, and the
// epoch (YYDDD.DDDDDDDD + 1900000, years 57 to 99 in the 1900s) to days. B* is 0 when the set
// gives none.
Sgp4Elements Sgp4ElementsOf(const ElementSet& set);

// Minutes from the set's epoch to a UTC DayNumber.
inline double MinutesSinceEpoch(const Sgp4Elements& elements, double dayNumberUtc) {
    return (dayNumberUtc + kDayNumberToSgp4Days - elements.epochDays) * 1440.0;
}

}  // namespace tav
