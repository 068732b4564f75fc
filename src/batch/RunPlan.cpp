/*
 * Merges the settings file and the options into one plan holding the start, the end, the time
 * scale and the character sets. Settings come first, since the offset they hold decides how a
 * start time is read. A run with a named time zone then takes its scale and start from the zone,
 * and other runs take them from the merged settings. A non-empty string returned at any step ends
 * the preparation and leaves the plan partly filled.
 */
#include "batch/RunPlan.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "batch/BatchOutput.h"
#include "companion/LocalTime.h"
#include "companion/StationChoice.h"
#include "core/Settings.h"
#include "orbit/Calendar.h"

namespace tav {

namespace {

// The settings and the options over them; the usage error, or "".
std::string ApplySettings(Channels& files, const BatchOptions& options,
                          const std::vector<Station>& stations, Settings& settings) {
    if (SettingsFilePresent()) {
        settings = ReadSettingsFile(files, settings);
    } else {
        if (!options.qth && stations.empty()) {
            return "without ZEVIRI.SQF, --qth, --locator or --station is required";
        }
        settings.timeMode = TimeMode::Utc;
        settings.utcOffsetHours = 0;
    }
    if (options.qth) settings.qth = *options.qth;
    // Comes after the --qth assignment, so the first station's place wins when both are given.
    if (!stations.empty()) settings.qth = StationQth(stations.front());
    if (options.timeMode) SetTimeModeText(settings, *options.timeMode);
    if (options.offsetHours) {
        settings.utcOffsetHours = static_cast<std::int16_t>(*options.offsetHours);
    }
    return "";
}

// --tz: the zone's scale, its offset at the start for the settings, the start.
std::string ApplyZone(const BatchOptions& options, RunPlan& plan) {
    const std::optional<TimeScale> zone = TimeScale::Zone(*options.timeZone);
    if (!zone) return "unknown time zone " + Echoed(*options.timeZone);
    plan.scale = *zone;
    // The start as an instant: now when none is given, the given time as it stands when it is UTC,
    // otherwise the given wall clock converted through the zone.
    const long long startUtc = !options.start ? std::time(nullptr)
                               : options.startIsUtc
                                   ? SecondsOf(*options.start)
                                   : zone->FromWallClock(SecondsOf(*options.start));
    // The offset is taken once, at the start instant, and the settings keep that one value for the
    // run; plan.scale keeps the whole zone.
    const int minutes = zone->OffsetMinutesAt(startUtc);
    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    // The settings hold whole hours, so a zone at +05:30 (330 minutes, remainder 30) is refused
    // for the text listing. Other formats go on, and their settings offset is cut to 330 / 60 = 5.
    if (text && (minutes % 60 != 0 || minutes < -720 || minutes > 720)) {
        return Echoed(*options.timeZone) + " is " + TimeScale::OffsetName(minutes) +
               " at the start; the text listing takes whole hours from -12 to "
               "12 (--format table takes any zone)";
    }
    plan.settings.timeMode = TimeMode::Local;
    plan.settings.utcOffsetHours = static_cast<std::int16_t>(minutes / 60);
    if (options.start && options.startIsUtc) {
        // An instant: the listing starts at its wall clock, seconds and all.
        plan.start = CivilTimeOf(startUtc + 60LL * minutes);
        plan.startUtc = DayNumberFromUnixSeconds(startUtc);
        return "";
    }
    // A start taken from the clock loses its seconds here, so startUtc is worked out again from
    // plan.start rather than from the earlier instant.
    plan.start = options.start ? *options.start : StartAt(startUtc + 60LL * minutes);
    plan.startUtc = DayNumberFromUnixSeconds(zone->FromWallClock(SecondsOf(plan.start)));
    return "";
}

}  // namespace

CivilTime StartAt(long long wallSeconds) {
    CivilTime start = CivilTimeOf(wallSeconds);
    start.second = 0;
    return start;
}

StartChoice DialogStart(const CivilTime& start) {
    // "hh:mm:ss" needs nine bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", start.hour, start.minute, start.second);
    return StartChoice{start.day, start.month, start.year, text};
}

std::string PrepareRun(Channels& files, const BatchOptions& options, RunPlan& plan) {
    std::string why = ApplySettings(files, options, plan.stations, plan.settings);
    if (why.empty() && options.timeZone) why = ApplyZone(options, plan);
    if (!why.empty()) return why;
    if (!options.timeZone) {
        const std::int16_t listingOffsetHours = ListingOffsetHours(plan.settings);
        plan.scale = SettingsTimeScale(plan.settings);
        // Listing time is UTC plus this offset. With +2 hours, a UTC start of 10:00 becomes a
        // listing start of 12:00, and a local start of 12:00 gives a startUtc of 10:00.
        const long long offsetSeconds = listingOffsetHours * 3600LL;
        plan.start = !options.start
                         ? StartAt(static_cast<long long>(std::time(nullptr)) + offsetSeconds)
                     : options.startIsUtc ? CivilTimeOf(SecondsOf(*options.start) + offsetSeconds)
                                          : *options.start;
        plan.startUtc = DayNumberFromUnixSeconds(SecondsOf(plan.start) - offsetSeconds);
    }
    // Day numbers count in days, so 1 day and 12 hours add 1.5.
    plan.endUtc = plan.startUtc + options.days + options.hours / 24.0;

    bool utf8 = false;
    if (options.encoding == TextEncoding::Utf8) utf8 = true;
    if (options.encoding == TextEncoding::Auto) {
        // Automatic encoding picks UTF-8 only when the listing goes to a terminal; output to a
        // file or a pipe does not get it.
        utf8 = options.outputFile.empty() && ::isatty(STDOUT_FILENO) == 1;
    }
    plan.utf8 = utf8;
    // The newer formats are UTF-8 wherever they go unless code page 437 is asked for.
    plan.utf8Precise = options.encoding != TextEncoding::Cp437;
    return "";
}

}  // namespace tav
