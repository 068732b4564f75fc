#pragma once
// The day-number calendar: DayNumber 0.0 is 1 January 1978 00:00 in the time
// scale of the value; listing time is UTC plus listingOffsetHours.

#include <string>

#include "core/ListingState.h"

namespace tav {

double DayNumberFromDate(int day, int month, int year);
// The stored epoch (file value YYDDD.DDDDDDDD + 1900000) as a UTC DayNumber.
double DayNumberFromEpoch(double epoch);
// hh:mm:ss, truncated, for 0 <= hours < 24.
std::string FormatClock(double hours);
std::string FormatDate(const ListingCalendar& calendar);
void AdvanceCalendarDay(ListingCalendar& calendar);
// startText is "hh:mm:ss"; duration in days (printer or file only).
void SetStartTime(ScanClock& clock, int day, int month, int year, const std::string& startText,
                  double duration);

}  // namespace tav
