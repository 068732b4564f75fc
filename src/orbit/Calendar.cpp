#include "orbit/Calendar.h"

#include <cmath>
#include <cstdlib>

#include "core/CivilCalendar.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// The numeric value of a short field of the start text, as VAL reads it: leading digits, else 0.
double FieldValue(const std::string& text, std::size_t pos, std::size_t length) {
    if (pos >= text.size()) {
        return 0.0;
    }
    std::string field = text.substr(pos, length);
    return std::strtod(field.c_str(), nullptr);
}

ClockTime ClockOfDay(double dayNumber) {
    return ClockOf((dayNumber - std::floor(dayNumber)) * 24.0);
}

}  // namespace

double DayNumberFromDate(int day, int month, int year) {
    int y = year - 1900;
    int m = month + 1;
    if (m < 4) {
        y = y - 1;
        m = m + 12;
    }
    // 30.6001 as the single it always was; it enters the product with that value.
    const double monthFactor = static_cast<double>(30.6001f);
    return std::floor(y * 365.25) + std::floor(m * monthFactor) + static_cast<double>(day - 28553);
}

ClockTime ClockOf(double hours) {
    int h = static_cast<int>(std::floor(hours));
    double f = hours - h;
    // Minutes and seconds are singles, and so is mi / 60: the seconds are cut from that value.
    float mi = static_cast<float>(std::floor(f * 60.0));
    float s = static_cast<float>(std::floor((f - static_cast<double>(mi / 60.0f)) * 3600.0));
    return {h, static_cast<int>(mi), static_cast<int>(s)};
}

std::string FormatClock(double hours) {
    const ClockTime clock = ClockOf(hours);
    return TwoDigits(clock.hour) + ":" + TwoDigits(clock.minute) + ":" + TwoDigits(clock.second);
}

int MinuteOfDay(double dayNumber) {
    const ClockTime clock = ClockOfDay(dayNumber);
    return clock.hour * 60 + clock.minute;
}

std::string FormatClockMinutes(double dayNumber) {
    const ClockTime clock = ClockOfDay(dayNumber);
    return TwoDigits(clock.hour) + ":" + TwoDigits(clock.minute);
}

std::string FormatDate(const ListingCalendar& calendar) {
    return TwoDigits(calendar.day) + "-" + TwoDigits(calendar.month) + "-" +
           std::to_string(calendar.year);
}

void AdvanceCalendarDay(ListingCalendar& calendar) {
    const int monthLength = DaysInMonthEveryFourthYear(calendar.month, calendar.year);
    calendar.day = static_cast<std::int16_t>(calendar.day + 1);
    if (calendar.day > monthLength) {
        calendar.day = 1;
        calendar.month = static_cast<std::int16_t>(calendar.month + 1);
    }
    if (calendar.month > 12) {
        calendar.month = 1;
        calendar.year = static_cast<std::int16_t>(calendar.year + 1);
    }
    calendar.dateText = FormatDate(calendar);
}

void SetStartTime(ScanClock& clock, int day, int month, int year, const std::string& startText,
                  double duration) {
    double dayStart = DayNumberFromDate(day, month, year);
    double hours = FieldValue(startText, 0, 2) + FieldValue(startText, 3, 2) / 60.0 +
                   FieldValue(startText, 6, 2) / 3600.0;
    // A single 1e-6 day (about 0.086 s) past the start keeps a whole minute from printing as
    // the minute before.
    clock.scanTime = dayStart + hours / 24.0 + static_cast<double>(1e-6f);
    clock.hoursOfDay = (clock.scanTime - std::floor(clock.scanTime)) * 24.0;
    clock.endTime = clock.scanTime + duration;
    clock.calendar.day = static_cast<std::int16_t>(day);
    clock.calendar.month = static_cast<std::int16_t>(month);
    clock.calendar.year = static_cast<std::int16_t>(year);
    clock.calendar.dateText = FormatDate(clock.calendar);
}

}  // namespace tav
