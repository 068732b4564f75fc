#pragma once
// The listing run's state: the scan clock with its calendar and the pass
// search over the table. Plain values; orbit/ computes them (Calendar,
// PassSearch) and listing/ writes the rows from them.

#include <array>
#include <cstdint>
#include <string>

#include "core/ElementSet.h"

namespace tav {

// The date shown in the Day column, stepped one day at a time with scanTime.
struct ListingCalendar {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    std::string dateText;  // dd-mm-yyyy
};

// The listing run's time values (listing time, except offsetDays).
struct ScanClock {
    double scanTime = 0.0;
    double hoursOfDay = 0.0;
    double endTime = 0.0;
    double offsetDays = 0.0;  // listingOffsetHours / 24
    ListingCalendar calendar;
};

struct PassRecord {
    std::string passName;
    double aosTime = 0.0;  // DayNumber, listing time
    double losTime = 0.0;  // DayNumber, listing time
    float maxElevation = 0.0f;
    double aosAzimuth = 0.0;
};

struct PassSearchState {
    float stepsPerDay = 288.0f;
    char firstStepFlag = '+';
    std::array<double, kTableSlots> prevElevation{};
    std::array<std::int16_t, kTableSlots> skipCount{};
    std::array<PassRecord, kTableSlots> passes{};
    std::array<std::int16_t, kTableSlots> stepPasses{};
    std::int16_t stepPassCount = 0;
    long propagations = 0;  // counted for the benchmarks
};

}  // namespace tav
