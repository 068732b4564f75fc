/*
 * Writes a list of satellite states as a fixed-width table or as one JSON object. Both take the
 * observer's place through the settings' single precision, give pass times to the nearest second
 * and use the same staleness test, so the two agree. The table looks through the whole list first
 * to settle its columns, then adds row by row; the JSON collects one object per satellite and is
 * turned into text at the end.
 */
#include "track/OnceReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/Maidenhead.h"
#include "core/TimeScale.h"
#include "export/JsonWriter.h"
#include "platform/VisibleText.h"
#include "sky/Shadow.h"
#include "track/Canvas.h"
#include "track/PassTimes.h"

namespace tav {

namespace {

// With one decimal the limit is 0.05: -0.04 prints as 0.0, not -0.0. The width is a minimum, so a
// longer number pushes the rest of its row right and is not cut.
std::string Column(double value, int decimals, int width) {
    // A value that rounds to zero prints without its sign.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// The settings' single-precision degrees as the decimals they were written with.
double SettingsDegrees(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

std::string UtcTime(DayNumber t) { return IsoUtc(UnixSecondOf(NearestSecondOf(t))); }

}  // namespace

std::string OnceText(const OnceContext& context, const std::vector<SatelliteNow>& satellites) {
    // The two frequency columns appear when at least one satellite has such a value. This must be
    // known before the heading is written, since heading and rows have to use the same columns.
    bool downlink = false, uplink = false;
    for (const SatelliteNow& s : satellites) {
        downlink = downlink || s.downlinkMHz.has_value();
        uplink = uplink || s.uplinkMHz.has_value();
    }
    // The place in the settings' single precision, as the listing shows it.
    const Qth qth = QthOf(context.observer);
    char head[160];
    std::snprintf(head, sizeof head, "%s  QTH %.2f E %.2f N  %s  %.0f m\n",
                  IsoUtc(UnixSecondOf(context.at)).c_str(), SettingsDegrees(qth.longitude),
                  SettingsDegrees(qth.latitude), MaidenheadLocator(qth).c_str(),
                  context.observer.heightM);
    std::string out = head;
    out += "Satellite               Up  Azimuth  Elevation   Range km  Rate km/s";
    if (downlink) out += "  Downlink MHz";
    if (uplink) out += "    Uplink MHz";
    out += "  Light     SunEl  Next AOS (UTC)       TCA       LOS       Max el    Age d\n";
    for (const SatelliteNow& s : satellites) {
        // The name is escaped before it is fitted, so that the 24 cells count what is printed.
        out += FitText(VisibleText(s.name), 24) + (s.entry.up ? "up" : "  ");
        // Each width is that of its heading with the blanks before it, as 9 for two blanks and
        // "Azimuth"; change them together.
        out += Column(s.look.azimuth, 1, 9) + Column(s.look.elevation, 1, 11) +
               Column(s.look.rangeKm, 1, 11) + Column(s.look.rangeRateKmS, 3, 11);
        if (downlink) out += s.downlinkMHz ? Column(*s.downlinkMHz, 6, 14) : std::string(14, ' ');
        if (uplink) out += s.uplinkMHz ? Column(*s.uplinkMHz, 6, 14) : std::string(14, ' ');
        out += "  " + FitText(std::string(IlluminationName(s.sky.light)), 8) +
               Column(s.sky.sunElevationDeg, 1, 7);
        if (s.entry.hasPass) {
            const PrecisePass& pass = s.entry.pass;
            // "2018-01-20T23:14:05Z": the date and time, then the times alone.
            const std::string aos = UtcTime(AosOf(pass));
            out += "  " + aos.substr(0, 10) + " " + aos.substr(11, 8) + "  " +
                   UtcTime(TcaOf(pass)).substr(11, 8) + "  " +
                   (pass.noLos ? std::string("   -    ") : UtcTime(LosOf(pass)).substr(11, 8)) +
                   Column(pass.maxElevation, 1, 7);
        } else {
            // As wide as the pass columns it replaces: 2 + 10 + 1 + 8 for the AOS, 2 + 8 each for
            // TCA and LOS, 7 for the elevation, 48 in all, so that the age stays in line.
            out += FitText("  no pass within two days", 48);
        }
        out += s.elementAgeDays ? Column(*s.elementAgeDays, 1, 9) : std::string("        -");
        out += ElementsStale(s.elementAgeDays, context.maxAgeDays) ? "  stale\n" : "\n";
    }
    return out;
}

// The satellites' numbers go out unrounded, and a missing value is null with its key kept, so that
// a script finds the same keys for each satellite.
std::string OnceJson(const OnceContext& context, const std::vector<SatelliteNow>& satellites) {
    // The fields in the order a reader expects them.
    using json = nlohmann::ordered_json;
    // Made an array at once: without satellites it then reads [] and not null.
    json list = json::array();
    const auto mhz = [](const std::optional<double>& v) { return v ? json(*v) : json(nullptr); };
    for (const SatelliteNow& s : satellites) {
        const PrecisePass& pass = s.entry.pass;
        const bool has = s.entry.hasPass;
        json transmitters = json::array();
        for (const TransmitterNow& t : s.transmitters) {
            transmitters.push_back({{"description", t.description},
                                    {"mode", t.mode},
                                    {"downlink_mhz", mhz(t.downlinkMHz)},
                                    {"uplink_mhz", mhz(t.uplinkMHz)},
                                    {"chosen", t.chosen}});
        }
        list.push_back({
            {"satellite", s.name},
            {"catalog", CatalogNumber(s.catalog)},
            {"up", s.entry.up},
            {"azimuth_deg", s.look.azimuth},
            {"elevation_deg", s.look.elevation},
            {"range_km", s.look.rangeKm},
            {"range_rate_km_s", s.look.rangeRateKmS},
            {"downlink_mhz", s.downlinkMHz ? json(*s.downlinkMHz) : json(nullptr)},
            {"uplink_mhz", s.uplinkMHz ? json(*s.uplinkMHz) : json(nullptr)},
            {"illumination", IlluminationName(s.sky.light)},
            {"sun_elevation_deg", s.sky.sunElevationDeg},
            {"next_aos_utc", has ? json(UtcTime(AosOf(pass))) : json(nullptr)},
            {"next_tca_utc", has ? json(UtcTime(TcaOf(pass))) : json(nullptr)},
            {"next_los_utc", has && !pass.noLos ? json(UtcTime(LosOf(pass))) : json(nullptr)},
            {"max_elevation_deg", has ? json(pass.maxElevation) : json(nullptr)},
            {"transmitters", transmitters},
            {"element_age_days", s.elementAgeDays ? json(*s.elementAgeDays) : json(nullptr)},
            {"stale", ElementsStale(s.elementAgeDays, context.maxAgeDays)},
        });
    }
    const Qth qth = QthOf(context.observer);
    const json report = {
        {"time_utc", IsoUtc(UnixSecondOf(context.at))},
        {"observer",
         {{"longitude", SettingsDegrees(qth.longitude)},
          {"latitude", SettingsDegrees(qth.latitude)},
          {"locator", MaidenheadLocator(qth)},
          {"altitude_m", context.observer.heightM}}},
        {"satellites", list},
    };
    // dump() leaves the control characters U+0080 to U+009F as they are, hence the further step on
    // the finished text. It throws on text that is not UTF-8, so names and descriptions must be
    // valid.
    return EscapeC1InJson(report.dump()) + "\n";
}

}  // namespace tav
