#pragma once
// The clock the companions print in (tav-list's precise formats, tav-track's
// screen and alarms, the station's log): UTC, UTC plus a fixed number of hours
// (the listing's local mode) or an IANA zone with its daylight-saving rules
// from the system's time zone database. Times come in as Unix seconds.

#include <optional>
#include <string>

#include "core/CivilCalendar.h"

namespace date {
class time_zone;
}

namespace tav {

// "2018-01-20T23:14:05Z"
std::string IsoUtc(long long unixSeconds);
// The same added to out, for a row built in one string.
void AppendIsoUtc(std::string& out, long long unixSeconds);

class TimeScale {
public:
    static TimeScale Utc() { return TimeScale(); }
    static TimeScale FixedHours(int hours);
    // Empty when the system's database has no such zone.
    static std::optional<TimeScale> Zone(const std::string& name);

    bool IsUtc() const { return zone == nullptr && offsetMinutes == 0; }
    bool IsZone() const { return zone != nullptr; }
    // Minutes east of UTC at that instant.
    int OffsetMinutesAt(long long unixSeconds) const;
    // "2018-01-21T00:14:05+01:00"
    std::string IsoLocal(long long unixSeconds) const;
    void AppendIsoLocal(std::string& out, long long unixSeconds) const;
    // The instant of a wall-clock time in this scale; in a zone a time skipped
    // by a clock change is taken after the change, a repeated one at its first
    // occurrence.
    long long FromWallClock(long long wallSeconds) const;
    long long ToWallClock(long long unixSeconds) const {
        return unixSeconds + 60LL * OffsetMinutesAt(unixSeconds);
    }
    // "UTC", "UTC+2", "UTC-3:30" or the zone's name.
    std::string Name() const;
    // "UTC+1" style for the offset at that instant.
    static std::string OffsetName(int minutes);

private:
    const date::time_zone* zone = nullptr;
    std::string zoneName;
    int offsetMinutes = 0;
};

// dd-mm-yyyy and hh:mm:ss of an instant in a time scale.
std::string ScaleDate(const TimeScale& scale, long long unixSeconds);
std::string ScaleClock(const TimeScale& scale, long long unixSeconds);

}  // namespace tav
