/*
 * Turns the arguments of tav-list into a BatchOptions, or into one message saying why not. A
 * single table of rows describes the options and carries the functions that store their values; it
 * feeds the command line library, the help text and the reading of values. A parse first collects
 * raw texts and flags, then stores and checks each value, then checks the combinations, and last
 * the element file. The first refusal ends the work.
 */
#include "batch/BatchOptions.h"

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

#include "batch/BatchOptionRules.h"
#include "batch/BatchOutput.h"
#include "companion/CommandLine.h"
#include "companion/OptionTable.h"
#include "sky/Twilight.h"

namespace tav {

namespace {

// The names match exactly, in lower case; anything else gives no value, which the --format row
// turns into its refusal.
std::optional<OutputFormat> FormatNamed(const std::string& name) {
    if (name == "text") return OutputFormat::Text;
    if (name == "table") return OutputFormat::Table;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "json") return OutputFormat::Json;
    if (name == "ics") return OutputFormat::Ics;
    if (name == "svg") return OutputFormat::Svg;
    if (name == "html") return OutputFormat::Html;
    return std::nullopt;
}

using Kind = OptionKind;
using OptionRow = tav::OptionRow<BatchOptions>;

// These headings group the options in the help. The order of the rows below matters beyond the
// help, because TakeValues reads the values in that order: --format has to stay before --track,
// and --track before --step, --passes and --frequency.
const char* const kWindow = "Window";
const char* const kPlace = "Location and time";
const char* const kOutput = "Output";
const char* const kFilters = "Filters (every format; text keeps all but the dropped rows)";
const char* const kTrack = "Pass track";

// clang-format off
const OptionRow kRows[] = {
    {"--version", nullptr, "", Kind::Flag, "", "", "", "", "Show the version and exit", "",
     nullptr, nullptr},
    {"--start", kWindow, "TIME", Kind::Text, "", "", "", "",
     "\"DD-MM-YYYY hh:mm:ss\" listing time, or ISO 8601",
     "--start wants \"DD-MM-YYYY hh:mm:ss\" or ISO 8601 such as 2018-01-20T00:00:00Z", nullptr,
     [](BatchOptions& o, const std::string& v) {
         // The time and its UTC mark are stored together, since an ISO 8601 text names an instant
         // while the other form is in listing time. A text that cannot be read changes neither.
         const std::optional<StartMoment> moment = ParseStartText(v);
         if (moment) {
             o.start = moment->time;
             o.startIsUtc = moment->utc;
         }
         return moment.has_value();
     }},
    {"--days", kWindow, "D", Kind::Whole, "0", "31", "", "1",
     "Days to list, {range} (default {default})", "",
     [](BatchOptions& o, double v) { o.days = static_cast<int>(v); }, nullptr},
    {"--hours", kWindow, "H", Kind::Whole, "0", "24", "", "",
     "Hours added, {range} (alone: --days 0)", "",
     [](BatchOptions& o, double v) { o.hours = static_cast<int>(v); }, nullptr},
    {"--qth", kPlace, "LON/LAT", Kind::Text, "", "", "", "",
     "-180 to 360 east / -90 to 90 north: -74.0/40.7",
     "--qth is LON/LAT, -180 to 360 east, -90 to 90 north", nullptr,
     [](BatchOptions& o, const std::string& v) { return bool(o.qth = ParseQth(v)); }},
    {"--locator", kPlace, "LOCATOR", Kind::Text, "", "", "", "",
     "A 2-, 4- or 6-character Maidenhead locator", "--locator is a 2-, 4- or 6-character locator",
     nullptr, [](BatchOptions& o, const std::string& v) { return bool(o.qth = ParseLocator(v)); }},
    {"--stations", kPlace, "FILE", Kind::Text, "", "", "", "",
     "The stations file (default: see below)", "--stations needs a file name", nullptr,
     [](BatchOptions& o, const std::string& v) { o.stationsFile = v; return !v.empty(); }},
    {"--station", kPlace, "NAME", Kind::Text, "", "", "", "",
     "Station of the stations file: place, horizon", "--station needs a station name",
     nullptr,
     [](BatchOptions& o, const std::string& v) {
         // This runs once for each --station given, so the names add up in the order typed. An
         // empty name is appended too, but the refusal then ends the parse.
         o.stations.push_back(v);
         return !v.empty();
     }},
    {"--shared", kPlace, "", Kind::Flag, "", "", "", "",
     "With 2+ --station: the windows they all share", "", nullptr, nullptr},
    {"--utc", kPlace, "", Kind::Flag, "", "", "", "", "List in UTC", "", nullptr, nullptr},
    {"--local", kPlace, "", Kind::Flag, "", "", "", "",
     "List in local time (UTC plus the offset)", "", nullptr, nullptr},
    {"--offset", kPlace, "H", Kind::Whole, "-12", "12", "", "",
     "Local time offset from UTC, {range} hours", "",
     [](BatchOptions& o, double v) { o.offsetHours = static_cast<int>(v); }, nullptr},
    {"--tz", kPlace, "ZONE", Kind::Text, "", "", "", "",
     "Local time of an IANA zone: Europe/Berlin", "--tz needs a zone name such as Europe/Berlin",
     nullptr, [](BatchOptions& o, const std::string& v) { o.timeZone = v; return !v.empty(); }},
    {"--format", kOutput, "FORMAT", Kind::Text, "", "", "", "",
     "text (default), table, csv, json, ics, svg, html",
     "--format is text, table, csv, json, ics, svg or html", nullptr,
     [](BatchOptions& o, const std::string& v) {
         // An unknown name leaves the format as it was, and the missing value makes the row's
         // message the answer.
         const auto format = FormatNamed(v);
         o.format = format.value_or(o.format);
         return format.has_value();
     }},
    {"-o,--output", kOutput, "FILE", Kind::Text, "", "", "", "",
     "Write to FILE (default: standard output)", "-o needs a file name", nullptr,
     [](BatchOptions& o, const std::string& v) { o.outputFile = v; return !v.empty(); }},
    {"--encoding", kOutput, "cp437|utf8", Kind::Text, "", "", "", "",
     "Characters of text, table, track (see below)", "--encoding is cp437 or utf8", nullptr,
     [](BatchOptions& o, const std::string& v) {
         // Both spellings, utf8 and utf-8, are accepted, though the message names only the first.
         // Any other text leaves the encoding unset by this row.
         if (v == "cp437") o.encoding = TextEncoding::Cp437;
         if (v == "utf8" || v == "utf-8") o.encoding = TextEncoding::Utf8;
         return v == "cp437" || v == "utf8" || v == "utf-8";
     }},
    {"--jobs", kOutput, "N", Kind::Whole, "1", "1024", "", "cores",
     "Threads of the precise search (default: {default})", "",
     [](BatchOptions& o, double v) { o.jobs = static_cast<int>(v); }, nullptr},
    {"--stats", kOutput, "", Kind::Flag, "", "", "", "",
     "Sets, passes, model evaluations, times to stderr", "", nullptr, nullptr},
    {"--model", kOutput, "sgp4|tav", Kind::Text, "", "", "", "",
     "Orbit model of the precise formats: sgp4 or tav", "--model is sgp4 or tav", nullptr,
     [](BatchOptions& o, const std::string& v) {
         // The stored pointer is replaced only by a model that was found, because CheckTogether
         // follows options.model without testing it for null.
         const OrbitModelKind* model = ParseModelName(v);
         if (model != nullptr) o.model = model;
         return model != nullptr;
     }},
    {"--altitude", kPlace, "METRES", Kind::Decimal, "-500", "9000", "metres", "",
     "Height above the ellipsoid, {range} (sgp4)", "",
     [](BatchOptions& o, double v) { o.altitudeM = v; }, nullptr},
    {"--map", kOutput, "", Kind::Flag, "", "", "", "",
     "svg, html: a world map (--track: the passes)", "", nullptr, nullptr},
    {"--transmitters", kOutput, "FILE", Kind::Text, "", "", "", "",
     "Transmitter list (default: TRANSMIT.JSN, below)",
     "--transmitters needs a file name", nullptr,
     [](BatchOptions& o, const std::string& v) { o.transmitterFile = v; return !v.empty(); }},
    {"--max-age", kOutput, "DAYS", Kind::Decimal, "0", "100000", "days", "",
     "Warn of sets this far from the start (0: off)", "",
     [](BatchOptions& o, double v) { o.maxAgeDays = v; }, nullptr},
    {"--plots", kOutput, "N", Kind::Whole, "0", "9999", "", "100",
     "html: sky plots of the first N passes (0: all)", "",
     [](BatchOptions& o, double v) { o.plots = static_cast<int>(v); }, nullptr},
    {"--alarm", kOutput, "MINUTES", Kind::Whole, "0", "1440", "minutes", "",
     "ics: a reminder MINUTES before AOS, {range}", "",
     [](BatchOptions& o, double v) { o.alarmMinutes = static_cast<int>(v); }, nullptr},
    {"--min-elevation", kFilters, "DEG", Kind::Decimal, "0", "90", "degrees", "",
     "Passes reaching at least DEG, {range}", "",
     [](BatchOptions& o, double v) { o.filter.minElevation = v; }, nullptr},
    {"--satellite", kFilters, "PATTERN", Kind::Text, "", "", "", "",
     "Name (* ?) or catalogue number, repeatable",
     "--satellite needs a name pattern or catalogue number", nullptr,
     [](BatchOptions& o, const std::string& v) {
         // Patterns add up like the station names, one call for each --satellite given.
         o.filter.satellites.push_back(v);
         return !v.empty();
     }},
    {"--between", kFilters, "HH:MM-HH:MM", Kind::Text, "", "", "", "",
     "AOS within this time of day (listing time)", "--between is HH:MM-HH:MM, e.g. 22:00-06:00",
     nullptr,
     [](BatchOptions& o, const std::string& v) { return bool(o.filter.between = ParseDayWindow(v)); }},
    {"--mode", kFilters, "MODE", Kind::Text, "", "", "", "",
     "A live transmitter of MODE (FM, USB, CW, ...)", "--mode needs a mode such as FM or USB",
     nullptr, [](BatchOptions& o, const std::string& v) { o.mode = v; return !v.empty(); }},
    {"--visible", kFilters, "", Kind::Flag, "", "", "", "", "Only passes seen sunlit in a dark sky",
     "", nullptr, nullptr},
    {"--twilight", kFilters, "civil|nautical|astronomical|DEG", Kind::Text, "", "", "", "",
     "Dark below this Sun (default nautical, -12)",
     "--twilight is civil, nautical, astronomical or -90 to 90 degrees", nullptr,
     [](BatchOptions& o, const std::string& v) { return bool(o.twilightDeg = ParseTwilight(v)); }},
    {"--magnitudes", kFilters, "FILE", Kind::Text, "", "", "", "",
     "Standard magnitudes (default: SATMAG.TXT)", "--magnitudes needs a file name", nullptr,
     [](BatchOptions& o, const std::string& v) { o.magnitudesFile = v; return !v.empty(); }},
    {"--max-magnitude", kFilters, "M", Kind::Decimal, "-30", "30", "", "",
     "Brightest at most M; drops passes without one", "",
     [](BatchOptions& o, double v) { o.maxMagnitude = v; }, nullptr},
    {"--track", kTrack, "PATTERN", Kind::Text, "", "", "", "",
     "Rows along the next pass of matching satellites", "--track needs a name pattern", nullptr,
     [](BatchOptions& o, const std::string& v) { o.trackPattern = v; return !v.empty(); }},
    {"--step", kTrack, "S", Kind::Whole, "1", "600", "seconds", "10",
     "Seconds between rows, {range} (default {default})", "",
     [](BatchOptions& o, double v) { o.stepSeconds = static_cast<int>(v); }, nullptr},
    {"--passes", kTrack, "N", Kind::Whole, "1", "99", "", "1",
     "Passes per satellite, {range} (default {default})", "",
     [](BatchOptions& o, double v) { o.trackPasses = static_cast<int>(v); }, nullptr},
    {"--frequency", kTrack, "MHZ", Kind::Decimal, "0.001", "1000000", "MHz", "",
     "One downlink for all, over the file's (Doppler)", "",
     [](BatchOptions& o, double v) { o.frequencyMHz = v; }, nullptr},
};
// clang-format on

void DefineOptions(CLI::App& app, RawOptions& raw) {
    // A repeated option counts as it always has: the last one given.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // The help option is registered on its own and has no row in the table, so TakeValues never
    // meets it.
    app.set_help_flag("-h,--help", "Show this help and exit");
    // Each row becomes one option. The two names singled out here may be repeated with every value
    // kept, and TakeRow reads those from raw.lists; the others keep to the policy above, so
    // "--days 2 --days 5" means 5.
    for (const OptionRow& row : kRows) {
        const std::string name = LongName(row);
        AddOptionRow(app, row, name == "--satellite" || name == "--station", raw);
    }
    app.add_option("ELEMENTFILE", raw.file, "Two-line, AMSAT, OMM CSV or OMM JSON sets")
        ->type_name("");
    // Unknown options and a second file are collected and answered in the old words.
    app.allow_extras();
    // Sets the width of the help's left column, in characters.
    app.get_formatter()->column_width(32);
    // This text is written by hand and nothing ties it to the table or the rules. A change to a
    // default, a format or a combination, such as the 100 passes of --plots, has to be made here
    // too.
    app.footer(
        "--start is now, seconds 00, unless given; it also takes ISO 8601 with its\n"
        "zone, 2018-01-20T00:00:00Z or 2018-01-20T01:00:00+01:00, an instant.\n"
        "Location, time mode and offset default to those of ZEVIRI.SQF in the current\n"
        "directory; without it --qth, --locator or --station is required.\n"
        "--station NAME takes the location, altitude and horizon mask of a station of\n"
        "the stations file ($XDG_CONFIG_HOME/tav/stations, else ~/.config/tav/stations,\n"
        "or --stations FILE): one station a line, a name and key=value fields:\n"
        "  home lat=51.9 lon=8.9 alt=100 mask=0:5,90:12,180:3,270:8\n"
        "  club locator=JO41kv alt=250\n"
        "With a mask the precise formats give each window above it as a pass, AOS and\n"
        "LOS where the satellite crosses the mask; text takes the location alone.\n"
        "--station A --station B --shared lists the windows in which the satellite is\n"
        "above both horizons at once, each station's azimuth and elevation at the\n"
        "start, middle and end and its highest elevation (table, csv, json, ics).\n"
        "Without --shared, several --station or --station '*' (every station) list\n"
        "each station's passes in one run, tagged with its name (a station column in\n"
        "csv, a station field in json, the station in ics summaries; table, csv,\n"
        "json, ics).\n"
        "text is the listing of Create Lists; table, csv, json, ics, svg, html and\n"
        "--track use the precise passes (AOS, TCA, LOS to the second) of SGP4, or of\n"
        "the listing's model with --model tav; with SGP4 (or --visible, --twilight) they\n"
        "give each pass's visible part: sunlit while the Sun is below the twilight;\n"
        "--visible --min-elevation 10 keeps the passes seen above 10 degrees.\n"
        "Magnitudes come from --magnitudes FILE, else SATMAG.TXT in the data folder:\n"
        "a catalogue number and a standard magnitude a line; a satellite not listed\n"
        "gets none. --max-magnitude 3 keeps the passes seen as bright as 3 or more.\n"
        "svg draws the timeline of the window, with --track the sky plot of each\n"
        "tracked pass; html is a page of the timeline, the table and the sky plots\n"
        "of the first 100 passes (--plots N). --map: svg is a world map of the\n"
        "coastlines, the station and the night side at the start; with --track each\n"
        "pass's ground track and footprint and the night at the first TCA; html shows\n"
        "the map above the timeline.\n"
        "csv and json with --track give the track's rows, every field named, with\n"
        "the sub-satellite point; --alarm adds a reminder before AOS to each ics event.\n"
        "--tz: table, csv and json follow the zone's daylight saving; text takes the\n"
        "zone's offset at the start for the whole listing, as a listing has one offset.\n"
        "The element file is read in any of its formats, found from its content:\n"
        "NASA two-line sets, AMSAT records, OMM as CSV or as JSON.\n"
        "--encoding: text has UTF-8 rules on a terminal and code page 437 bytes\n"
        "elsewhere; table and track are UTF-8 unless cp437 is asked for.\n"
        "--transmitters (default: TRANSMIT.JSN in ZEVIRI.SQF's data folder, any case):\n"
        "csv gains downlink_mhz,mode, json each pass's transmitters, and --track the\n"
        "received frequency of each satellite's first live downlink, or of the first\n"
        "of --mode's mode; --frequency gives one downlink for all instead. --mode FM\n"
        "matches the file's mode or the radio mode it maps to (FM: AFSK, GMSK, ...).\n"
        "Exit status: 0 done, 1 a file or the data failed (or no satellite matched),\n"
        "2 a wrong command line, an unknown time zone or -o naming a file read.");
}

// One given option's value into options; the refusal, or "" when it is taken.
std::string TakeRow(const OptionRow& row, RawOptions& raw, BatchOptions& options) {
    // For an option given more than once this is the one text that counts; the repeatable ones are
    // read from raw.lists further down.
    const std::string& text = raw.texts[LongName(row)];
    // Rows of numbers have no storeText function, so they must leave here before the calls below.
    // Flags have none either, and TakeValues never passes them in.
    if (row.kind != Kind::Text) return TakeNumber(row, text, options);
    // Every value is stored in turn and the first one refused ends the loop; those before it stay
    // in options, which no longer matters as the parse has failed.
    if (LongName(row) == "--satellite" || LongName(row) == "--station") {
        for (const std::string& pattern : raw.lists[LongName(row)]) {
            if (!row.storeText(options, pattern)) return row.message;
        }
        return "";
    }
    if (row.storeText(options, text)) return "";
    // A locator's refusal is built from the text that was typed, while the other rows answer with
    // their fixed message.
    return LongName(row) == "--locator" ? LocatorRefusal(row.name, text) : row.message;
}

// Of --qth and --locator (the location) and of --utc and --local (the mode)
// the later one counts.
bool TakenInOrder(const std::string& name) {
    // These options write to the same two fields, the location and the time mode, so the order of
    // the table must not decide between them. TakeValues leaves them out of its first pass and
    // takes them in a second one, in the order typed.
    return name == "--qth" || name == "--locator" || name == "--utc" || name == "--local";
}

// The values of every given option, in the rows' order.
std::string TakeValues(const CLI::App& app, RawOptions& raw, BatchOptions& options) {
    // An option counts as given when it appears on the command line, whatever its value.
    const auto given = [&app](const char* name) { return app.count(name) > 0; };
    for (const OptionRow& row : kRows) {
        const std::string name = LongName(row);
        // Said before the values of the track's options are looked at.
        if (name == "--track" && !given("--track") &&
            (given("--step") || given("--passes") || given("--frequency"))) {
            // The test sits at the --track row, which comes before the rows of the three options.
            // So "--step 9999" without --track is answered with the missing --track and not with
            // the range of 1 to 600.
            return "--step, --passes and --frequency go with --track";
        }
        // Flags are copied by ParseBatchOptions, and an option that was not given is skipped so
        // that its default in options stays.
        if (row.kind == Kind::Flag || TakenInOrder(name) || !given(name.c_str())) continue;
        if (std::string why = TakeRow(row, raw, options); !why.empty()) return why;
        // svg draws the tracked passes, csv and json name the rows' fields; the other formats
        // are not tracks.
        if (name == "--track" && given("--format") && options.format != OutputFormat::Svg &&
            options.format != OutputFormat::Csv && options.format != OutputFormat::Json) {
            // The format is already stored because its row comes earlier. Only a format that was
            // typed is held against the track: "--track X" alone passes with the default text,
            // "--track X --format text" does not.
            return "--track writes its own rows, csv, json or, with --format svg, sky plots";
        }
    }
    // Goes through the options as they were typed, so a later one overwrites an earlier one:
    // "--utc --local" ends with "L" and "--local --utc" with "U". In the same way a --locator
    // after a --qth replaces the location.
    for (const CLI::Option* option : app.parse_order()) {
        for (const OptionRow& row : kRows) {
            const std::string name = LongName(row);
            // Finds the table row that belongs to the typed option; options outside the group of
            // four match nothing here and are passed over.
            if (!TakenInOrder(name) || !option->check_name(name)) continue;
            if (name == "--utc" || name == "--local") {
                // The time mode is held as the same kind of text that CheckTogether compares with
                // "U".
                options.timeMode = name == "--utc" ? "U" : "L";
            } else if (std::string why = TakeRow(row, raw, options); !why.empty()) {
                // Both location options are checked even though one wins, so a bad --qth is
                // refused although a good --locator follows it.
                return why;
            }
        }
    }
    return "";
}

}  // namespace

// On success ok is true and error is empty; on refusal error holds the message and the options may
// be only partly filled, so a caller has to look at ok first.
BatchParse ParseBatchOptions(const std::vector<std::string>& args) {
    BatchParse parse;
    // Returns a copy of parse as it stands at the call, so every field the caller needs must be
    // set before finish is called.
    auto finish = [&parse](const std::string& why) {
        parse.ok = why.empty();
        parse.error = why;
        return parse;
    };
    // The library writes into raw through references while it parses, so raw is declared before
    // app and outlives it.
    RawOptions raw;
    CLI::App app("", "tav-list");
    DefineOptions(app, raw);
    // A flag given "=false" or "=0" would read as the flag itself below.
    std::string why;
    // Reads the whole line into raw and tells apart a refusal, a request for help and an ordinary
    // line. The flags are handed over by name together with the place where each is stored.
    const CommandLineRead read = StartCommandLine(app, args,
                                                  {{"--utc", &raw.flags["--utc"]},
                                                   {"--local", &raw.flags["--local"]},
                                                   {"--map", &raw.flags["--map"]},
                                                   {"--shared", &raw.flags["--shared"]},
                                                   {"--stats", &raw.flags["--stats"]},
                                                   {"--version", &raw.flags["--version"]}},
                                                  why);
    if (read == CommandLineRead::Refused) return finish(why);
    parse.options.help = read == CommandLineRead::Help;
    // Help ends the parse as a success before any value is looked at, so "--help --days 99" is not
    // refused for its 99 days.
    if (parse.options.help) return finish("");
    parse.options.version = raw.flags["--version"];
    parse.options.visibleOnly = raw.flags["--visible"];
    parse.options.map = raw.flags["--map"];
    parse.options.shared = raw.flags["--shared"];
    parse.options.stats = raw.flags["--stats"];
    // The version ends the parse in the same way, which is why no element file is needed with it.
    if (parse.options.version) return finish("");
    // The values come first because the combinations depend on them, and each later check runs
    // only while no reason has been found. A bad value is thus reported ahead of a bad
    // combination, and both ahead of a problem with the element file.
    why = TakeValues(app, raw, parse.options);
    if (why.empty()) why = CheckTogether(app, parse.options);
    if (why.empty()) why = ElementFileProblem(app, raw.file);
    // Has to come before finish, which copies the result.
    parse.options.elementFile = raw.file;
    return finish(why);
}

// Builds the help once, on the first call, and keeps it in a static string, so the returned
// pointer stays valid for later use and the caller must not free it.
const char* BatchUsage() {
    static const std::string text = [] {
        // Nothing is parsed here; raw only gives the options something to bind to. Using the same
        // DefineOptions as the parse keeps the list of options in the help equal to the options
        // accepted.
        RawOptions raw;
        CLI::App app("", "tav-list");
        DefineOptions(app, raw);
        std::string help = app.help();
        // The library shows every positional as optional; the element file is not.
        const std::size_t optional = help.find("[ELEMENTFILE]");
        // 13 is the length of "[ELEMENTFILE]", the 11 letters and two brackets. Only the first
        // match is changed, and if the library words it differently the help stays as it is.
        if (optional != std::string::npos) help.replace(optional, 13, "ELEMENTFILE");
        return help;
    }();
    return text.c_str();
}

// The short form for a wrong command line; unlike the refusal messages it ends with its own line
// end.
const char* BatchUsageHint() {
    return "Usage: tav-list [OPTIONS] ELEMENTFILE ('tav-list --help' lists the options)\n";
}

// Counts what was typed, not what the stations file holds: a lone "*" is several even if it turns
// out to match one station, "--station A --station A" is several too, and no station at all is
// not. CheckTogether uses it to decide which formats and options may be combined.
bool SeveralStations(const BatchOptions& options) {
    return options.stations.size() > 1 ||
           (options.stations.size() == 1 && options.stations[0] == "*");
}

}  // namespace tav
