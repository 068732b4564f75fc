#pragma once
// The day-number calendar: DayNumber 0.0 is 1 January 1978 00:00 in the time
// scale of the value; listing time is UTC plus listingOffsetHours.

#include <string>

#include "core/CivilCalendar.h"
#include "orbit/ListingState.h"

namespace tav {

double DayNumberFromDate(int day, int month, int year);
// The clock fields of hours (0 <= hours < 24), each truncated.
struct ClockTime {
    int hour = 0, minute = 0, second = 0;
};
ClockTime ClockOf(double hours);
// hh:mm:ss of ClockOf(hours).
std::string FormatClock(double hours);
// The minute of the day a DayNumber's hh:mm shows (0 to 1439).
int MinuteOfDay(double dayNumber);
// hh:mm of a DayNumber, as the listing's AOS and LOS columns show it.
std::string FormatClockMinutes(double dayNumber);
std::string FormatDate(const ListingCalendar& calendar);
void AdvanceCalendarDay(ListingCalendar& calendar);
// startText is "hh:mm:ss"; duration in days (printer or file only).
void SetStartTime(ScanClock& clock, int day, int month, int year, const std::string& startText,
                  double duration);

}  // namespace tav
