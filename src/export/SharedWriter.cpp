/*
 * Turns the windows that stations share into one string: csv, json, ics, or a text table for any
 * other format. WriteShared picks the builder, and each builder goes over the windows in the order
 * given and, inside a window, over its stations; nothing is kept between calls. A window's looks
 * carry no station name, so they are matched to the station list by position: both must have the
 * same order and length. Times and angles go through the same rounding helpers, so that the
 * formats agree on the figures.
 */
#include "export/SharedWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/CivilCalendar.h"
#include "export/CsvWriter.h"
#include "export/IcsWriter.h"
#include "export/JsonWriter.h"
#include "export/PassReport.h"
#include "export/TableWriter.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

using json = nlohmann::ordered_json;

// Times as the other outputs print them: rounded to the second, the duration from those.
long long StartOf(const SharedFacts& f) { return UnixSeconds(f.window.start); }
// Taking the duration from the rounded ends keeps a row consistent: a window from 10.6 s to 20.4 s
// prints as 11 and 20 and lasts 9 s, where rounding its true 9.8 s would give 10.
long long EndOf(const SharedFacts& f) { return UnixSeconds(f.window.end); }

// The 1 given to PrintedAzimuth matches the one decimal then printed; change the two together.
std::string Azimuth(const TrackPoint& p) { return OneDecimal(PrintedAzimuth(p.azimuth, 1)); }

std::string Csv(const std::vector<RunStation>& stations, const std::vector<SharedFacts>& windows) {
    std::string out = "satellite,catalog,start_utc,end_utc,duration_s";
    // Eight columns for each station, in the order the rows below fill them: two stations make 5 +
    // 16 = 21 columns.
    for (const RunStation& s : stations) {
        for (const char* column : {"start_azimuth_deg", "start_elevation_deg", "middle_azimuth_deg",
                                   "middle_elevation_deg", "end_azimuth_deg", "end_elevation_deg",
                                   "max_elevation_deg", "max_utc"}) {
            out += "," + s.name + "_" + column;
        }
    }
    out += '\n';
    for (const SharedFacts& f : windows) {
        out += CsvField(f.name) + "," + CsvField(f.catalog) + "," + IsoUtc(StartOf(f)) + "," +
               IsoUtc(EndOf(f)) + "," + std::to_string(EndOf(f) - StartOf(f));
        for (const StationLooks& l : f.window.stations) {
            // The three looks give six fields; the highest elevation and its time complete the
            // station's eight.
            for (const TrackPoint* p : {&l.start, &l.middle, &l.end}) {
                out += "," + Azimuth(*p) + "," + OneDecimal(p->elevation);
            }
            out += "," + OneDecimal(l.maxElevation) + "," + IsoUtc(UnixSeconds(l.maxAt));
        }
        out += '\n';
    }
    return out;
}

// A station's coordinate to a ten-thousandth of a degree, about ten metres.
double Fourth(double degrees) { return std::round(degrees * 1e4) / 1e4; }

// Going through the printed text and back makes the json number the rounded one: 45.678 becomes
// "45.7", then 45.7.
json Look(const TrackPoint& p) {
    return {{"azimuth_deg", std::stod(Azimuth(p))},
            {"elevation_deg", std::stod(OneDecimal(p.elevation))}};
}

std::string Json(const ExportContext& context, const std::vector<RunStation>& stations,
                 const std::vector<SharedFacts>& windows) {
    // The ordered json type keeps keys as they are inserted, so the order of these assignments is
    // the order of the output.
    json root;
    root["element_file"] = context.elementFile;
    root["start_utc"] = IsoUtc(UnixSeconds(context.startUtc));
    root["end_utc"] = IsoUtc(UnixSeconds(context.endUtc));
    json names = json::array();
    for (const RunStation& s : stations) {
        names.push_back({{"name", s.name},
                         {"locator", s.locator},
                         {"latitude_deg", Fourth(s.qth.latitude)},
                         {"longitude_deg", Fourth(s.qth.longitude)},
                         {"altitude_m", s.altitudeM}});
    }
    root["stations"] = names;
    // Starting from an array, not a plain json value, makes a run without windows give an empty
    // list instead of null.
    json list = json::array();
    for (const SharedFacts& f : windows) {
        json w;
        w["satellite"] = f.name;
        w["catalog"] = CatalogNumber(f.catalog);
        w["start_utc"] = IsoUtc(StartOf(f));
        w["end_utc"] = IsoUtc(EndOf(f));
        w["duration_s"] = EndOf(f) - StartOf(f);
        json each = json::array();
        for (std::size_t s = 0; s < f.window.stations.size(); ++s) {
            const StationLooks& l = f.window.stations[s];
            each.push_back({{"station", stations[s].name},
                            {"start", Look(l.start)},
                            {"middle", Look(l.middle)},
                            {"end", Look(l.end)},
                            {"max_elevation_deg", std::stod(OneDecimal(l.maxElevation))},
                            {"max_utc", IsoUtc(UnixSeconds(l.maxAt))}});
        }
        w["stations"] = each;
        list.push_back(w);
    }
    root["windows"] = list;
    // The replace handler puts U+FFFD in place of bytes that are not UTF-8, where the library's
    // default would throw and lose the whole output.
    return EscapeC1InJson(root.dump(2, ' ', false, json::error_handler_t::replace)) + "\n";
}

// The joint goes in front of a name once there is text before it: A, B and C with " + " give "A +
// B + C".
std::string StationList(const std::vector<RunStation>& stations, const char* joint) {
    std::string text;
    for (const RunStation& s : stations) text += (text.empty() ? "" : joint) + s.name;
    return text;
}

std::string Ics(const std::vector<RunStation>& stations, const std::vector<SharedFacts>& windows,
                long long stamp) {
    std::string out;
    // Content lines go out through this one helper, since nothing else here folds them or adds
    // their line ends.
    const auto line = [&out](const std::string& text) { out += IcsFold(text); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line(std::string("PRODID:-//TAV//tav-list ") + TAV_VERSION + "//EN");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    const std::string together = StationList(stations, " + ");
    for (const SharedFacts& f : windows) {
        // The same window in a later run keeps its UID: the satellite, the stations and the
        // start on the same grid as the passes' UIDs.
        const std::string who = f.catalog.empty() ? IcsEscape(f.name) : f.catalog;
        // Adding half the grid before the integer division rounds to the nearest step instead of
        // down. Were the grid 60 s, starts at 1000 s and 1040 s would both give 17, where plain
        // division would give 16 and 17.
        const long long grid = (StartOf(f) + kUidGridSeconds / 2) / kUidGridSeconds;
        std::string description;
        for (std::size_t s = 0; s < f.window.stations.size(); ++s) {
            const StationLooks& l = f.window.stations[s];
            // The text stays plain here, line breaks included, because the DESCRIPTION line
            // escapes it as a whole; escaping a part here would escape it twice.
            description += stations[s].name + ": azimuth " + Azimuth(l.start) + "° to " +
                           Azimuth(l.end) + "°, max elevation " + OneDecimal(l.maxElevation) +
                           "°\n";
        }
        line("BEGIN:VEVENT");
        // Calendars match events by UID, so a change to its parts or their order makes an event
        // they already hold look like a new one.
        line("UID:shared-" + who + "-" + std::to_string(grid) + "-" + StationList(stations, "-") +
             "@tav");
        line("DTSTAMP:" + IcsUtc(stamp));
        line("DTSTART:" + IcsUtc(StartOf(f)));
        line("DTEND:" + IcsUtc(EndOf(f)));
        line("SUMMARY:" + IcsEscape(f.name + " shared by " + together));
        line("DESCRIPTION:" + IcsEscape(description));
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return out;
}

std::string Table(const ExportContext& context, const std::vector<RunStation>& stations,
                  const std::vector<SharedFacts>& windows) {
    std::string out = "Windows shared by ";
    for (std::size_t s = 0; s < stations.size(); ++s) {
        out += (s ? ", " : "") + stations[s].name + " (" + stations[s].locator + ")";
    }
    out += "\n" + Rule(context, 78) + "\n";
    out += "Satellite         Date        Start     End       Duration\n";
    out += "  Station         Start az/el     Middle az/el    End az/el       Max el\n";
    out += Rule(context, 78) + "\n";
    // Pads a look to its 16-character column: "123.4/45.6" has 10 characters and gets 6 spaces. A
    // longer one still gets one space, so that it never runs into the next.
    const auto look = [](const TrackPoint& p) {
        std::string text = Azimuth(p) + "/" + OneDecimal(p.elevation);
        return text + std::string(text.size() < 16 ? 16 - text.size() : 1, ' ');
    };
    for (const SharedFacts& f : windows) {
        out += NameField(context, f.listed, 16) + "  " + ScaleDate(context.scale, StartOf(f)) +
               "  " + ScaleClock(context.scale, StartOf(f)) + "  " +
               ScaleClock(context.scale, EndOf(f)) + "  " + MinutesSeconds(EndOf(f) - StartOf(f)) +
               "\n";
        for (std::size_t s = 0; s < f.window.stations.size(); ++s) {
            const StationLooks& l = f.window.stations[s];
            // Cutting to 14 and padding to 16 leaves at least two spaces after the name, and with
            // the indent of two the first look starts under its heading.
            std::string name = stations[s].name.substr(0, 14);
            name.resize(16, ' ');
            out += "  " + name + look(l.start) + look(l.middle) + look(l.end) +
                   OneDecimal(l.maxElevation) + "\n";
        }
    }
    if (windows.empty()) out += "No shared window.\n";
    return out;
}

}  // namespace

std::string WriteShared(OutputFormat format, const ExportContext& context,
                        const std::vector<RunStation>& stations,
                        const std::vector<SharedFacts>& windows, long long stampUnixSeconds) {
    switch (format) {
        case OutputFormat::Csv:
            return Csv(stations, windows);
        case OutputFormat::Json:
            return Json(context, stations, windows);
        case OutputFormat::Ics:
            return Ics(stations, windows, stampUnixSeconds);
        // A format without a case of its own ends up as the table.
        default:
            return Table(context, stations, windows);
    }
}

}  // namespace tav
