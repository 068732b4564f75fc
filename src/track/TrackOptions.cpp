/*
 * Turns the words typed after tav-track into a TrackOptions, or into one line saying why they are
 * refused. One table of rows drives both halves: DefineOptions registers the rows with CLI11,
 * which leaves the typed text in a RawOptions, and Take later finds the row again by name to check
 * and store that text. TakeValues fixes the order in which options are read, since several checks
 * need an option stored earlier. ParseTrackOptions runs these steps, then the station's options
 * and last the element file, and stops at the first refusal. TrackUsage builds the same command
 * line just to print its help.
 */
#include "track/TrackOptions.h"

#include <CLI/CLI.hpp>

#include "companion/CommandLine.h"
#include "companion/OptionTable.h"
#include "companion/OptionValues.h"
#include "companion/Transmitters.h"
#include "core/TimeScale.h"
#include "orbit/Calendar.h"
#include "track/TrackStationOptions.h"

namespace tav {

namespace {

using Kind = OptionKind;
using Row = OptionRow<TrackOptions>;

// Help headings, which a row names in its second column; only the --version row has nullptr there.
const char* const kPlace = "Location, time and satellites";
const char* const kRadio = "Frequencies";
const char* const kClock = "Clock and output";
const char* const kAlarms = "Alarms and element age";

// ObserverAt makes a whole new observer, so the height already held is passed back in or it would
// be lost. No place means the text could not be read: nothing is changed and false makes Take
// return the refusal.
bool StorePlace(TrackOptions& o, const std::optional<Qth>& place) {
    if (!place) return false;
    o.observer = ObserverAt(*place, o.observer.heightM);
    o.located = true;
    return true;
}

// Spaces and tabs alone count as no command and are refused; other text is kept exactly as typed,
// leading blanks included, because the shell gets it as written.
bool StoreCommand(std::string& command, const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return false;
    command = text;
    return true;
}

// clang-format off
const Row kRows[] = {
    {"--version", nullptr, "", Kind::Flag, "", "", "", "", "Show the version and exit", "",
     nullptr, nullptr},
    {"--qth", kPlace, "LON/LAT", Kind::Text, "", "", "", "",
     "-180 to 360 east / -90 to 90 north: 151.2/-33.9",
     "--qth is LON/LAT, -180 to 360 east, -90 to 90 north", nullptr,
     [](TrackOptions& o, const std::string& v) { return StorePlace(o, ParseQth(v)); }},
    {"--locator", kPlace, "LOCATOR", Kind::Text, "", "", "", "",
     "A 2-, 4- or 6-character Maidenhead locator", "", nullptr,
     [](TrackOptions& o, const std::string& v) { return StorePlace(o, ParseLocator(v)); }},
    {"--station", kPlace, "NAME", Kind::Text, "", "", "", "",
     "Station of the stations file (see tav-list)", "--station needs a station name", nullptr,
     [](TrackOptions& o, const std::string& v) { o.stationName = v; return !v.empty(); }},
    {"--stations", kPlace, "FILE", Kind::Text, "", "", "", "", "The stations file", "", nullptr,
     [](TrackOptions& o, const std::string& v) { o.stationsFile = v; return true; }},
    {"--altitude", kPlace, "M", Kind::Measure, "-500", "9000", "metres", "",
     "Height above the ellipsoid, {range} (sgp4)", "",
     [](TrackOptions& o, double v) { o.observer.heightM = v; }, nullptr},
    {"--tz", kPlace, "ZONE", Kind::Text, "", "", "", "",
     "IANA zone of local time (default: ZEVIRI.SQF's)",
     "--tz needs a zone name such as Europe/Berlin", nullptr,
     [](TrackOptions& o, const std::string& v) { o.timeZone = v; return !v.empty(); }},
    {"--satellite", kPlace, "PATTERN", Kind::Text, "", "", "", "",
     "Name (* ?, any case) or number; repeatable",
     "--satellite needs a name pattern or catalogue number", nullptr,
     [](TrackOptions& o, const std::string& v) { o.satellites.push_back(v); return !v.empty(); }},
    {"--model", kPlace, "MODEL", Kind::Text, "", "", "", "",
     "The orbit model: sgp4 (default) or tav", "--model is sgp4 or tav", nullptr,
     [](TrackOptions& o, const std::string& v) {
         // An unknown name leaves the model as it was, so a null pointer is never stored;
         // TakeValues calls through options.model right after this without a test.
         const OrbitModelKind* model = ParseModelName(v);
         if (model != nullptr) o.model = model;
         return model != nullptr;
     }},
    {"--downlink", kRadio, "MHZ", Kind::Decimal, "0.001", "1000000", "MHz", "",
     "Downlink: shown as received (Doppler)", "",
     [](TrackOptions& o, double v) { o.downlinkMHz = v; }, nullptr},
    {"--uplink", kRadio, "MHZ", Kind::Decimal, "0.001", "1000000", "MHz", "",
     "Uplink: shown as to transmit (Doppler)", "",
     [](TrackOptions& o, double v) { o.uplinkMHz = v; }, nullptr},
    {"--inverting", kRadio, "", Kind::Flag, "", "", "", "", "An inverting linear transponder", "",
     nullptr, nullptr},
    {"--transmitters", kRadio, "FILE", Kind::Text, "", "", "", "",
     "Transmitter list (default: TRANSMIT.JSN)", "--transmitters needs a file name", nullptr,
     [](TrackOptions& o, const std::string& v) { o.transmitterFile = v; return !v.empty(); }},
    {"--magnitudes", kPlace, "FILE", Kind::Text, "", "", "", "",
     "Standard magnitudes (default: SATMAG.TXT)", "--magnitudes needs a file name", nullptr,
     [](TrackOptions& o, const std::string& v) { o.magnitudeFile = v; return !v.empty(); }},
    {"--tone", kRadio, "HZ", Kind::Measure, "67", "254.1", "Hz", "",
     "CTCSS tone on the uplink, {range}", "",
     [](TrackOptions& o, double v) { o.toneHz = v; }, nullptr},
    {"--rate", kRadio, "HZ", Kind::Count, "1", "10", "", "1",
     "Updates a second (Doppler, station), {range} ({default})", "",
     [](TrackOptions& o, double v) { o.rateHz = static_cast<int>(v); }, nullptr},
    {"--log", kRadio, "FILE", Kind::Text, "", "", "", "",
     "Append each station command to FILE (csv)", "--log needs a file name", nullptr,
     [](TrackOptions& o, const std::string& v) { o.logFile = v; return !v.empty(); }},
    {"--at", kClock, "TIME", Kind::Text, "", "", "", "",
     "Clock start: \"DD-MM-YYYY hh:mm:ss\" UTC or ISO",
     "--at wants \"DD-MM-YYYY hh:mm:ss\" UTC or ISO 8601 with Z or +hh:mm", nullptr,
     [](TrackOptions& o, const std::string& v) {
         // The moment is held as whole seconds turned into a double, so a clock started with --at
         // begins exactly on a second.
         const std::optional<StartMoment> at = ParseStartText(v);
         if (at) o.at = UtcInstant{static_cast<double>(SecondsOf(at->time))};
         return at.has_value();
     }},
    {"--speed", kClock, "N", Kind::Count, "1", "100", "", "1",
     "Run the clock N times faster, {range} ({default})", "",
     [](TrackOptions& o, double v) { o.speed = static_cast<int>(v); }, nullptr},
    {"--once", kClock, "", Kind::Flag, "", "", "", "", "Print the state now and exit", "",
     nullptr, nullptr},
    {"--format", kClock, "FORMAT", Kind::Text, "", "", "", "",
     "With --once: text (default) or json", "--format is text or json", nullptr,
     [](TrackOptions& o, const std::string& v) {
         // Anything but the two exact lower-case words leaves the format alone and returns false.
         if (v == "text") o.format = OnceFormat::Text;
         if (v == "json") o.format = OnceFormat::Json;
         return v == "text" || v == "json";
     }},
    {"--bell", kAlarms, "", Kind::Flag, "", "", "", "", "Ring the terminal bell at AOS and LOS",
     "", nullptr, nullptr},
    {"--on-aos", kAlarms, "CMD", Kind::Text, "", "", "", "",
     "Run CMD with sh -c at AOS (see below)", "--on-aos needs a command", nullptr,
     [](TrackOptions& o, const std::string& v) { return StoreCommand(o.onAos, v); }},
    {"--on-los", kAlarms, "CMD", Kind::Text, "", "", "", "",
     "Run CMD with sh -c at LOS (see below)", "--on-los needs a command", nullptr,
     [](TrackOptions& o, const std::string& v) { return StoreCommand(o.onLos, v); }},
    {"--max-age", kAlarms, "DAYS", Kind::Decimal, "0", "36500", "days", "14",
     "Elements older are shown stale ({default}); 0: never", "",
     [](TrackOptions& o, double v) { o.maxAgeDays = v; }, nullptr},
};
// clang-format on

void DefineOptions(CLI::App& app, RawOptions& raw) {
    // CLI11 copies these defaults into an option when it is added, so this has to come before the
    // rows. With TakeLast, an option typed twice is no error: --speed 2 --speed 5 gives 5.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Show this help and exit");
    // The third argument is true for --satellite alone, the one option that may repeat with every
    // value kept; Take reads its values from raw.lists and the others from raw.texts.
    for (const Row& row : kRows) AddOptionRow(app, row, LongName(row) == "--satellite", raw);
    DefineStationOptions(app, raw);

    app.add_option("ELEMENTFILE", raw.file, "AMSAT, two-line or OMM element file")->type_name("");
    // Surplus words stay with the app instead of failing CLI11's own parse; ElementFileProblem is
    // handed the app after everything else has been read.
    app.allow_extras();
    app.get_formatter()->column_width(32);
    app.footer(
        "Location defaults to that of ZEVIRI.SQF in the current directory; without it\n"
        "--qth, --locator or --station is required (the stations file as tav-list's).\n"
        "SGP4 is the model by default, as in tav-list's\n"
        "precise outputs; the listing's own with --model tav.\n"
        "Given --rotator or --radio (or a model), control is on from the start: the\n"
        "rotator turns to the AOS a minute early, follows the pass and after LOS parks\n"
        "(--park) or stays; the radio follows the Doppler shift.\n"
        "Keys: Up/Down choose, Enter follows (again: back to the first up), r rotator,\n"
        "f radio, p park, ? help, q quits.\n"
        "--on-aos and --on-los run CMD with /bin/sh -c as written, its input and output\n"
        "on /dev/null; TAV_SATELLITE, TAV_CATALOG, TAV_AOS_UTC, TAV_LOS_UTC,\n"
        "TAV_MAX_ELEVATION and TAV_EVENT (AOS or LOS) hold the pass: quote them \"$VAR\".\n"
        "--at starts a simulated clock; it also takes ISO 8601 with its zone:\n"
        "2018-01-20T21:25:00Z or 2018-01-20T22:25:00+01:00.\n"
        "Exit status: 0 done, 1 a file or the terminal failed, 2 a wrong command line.");
}

// One given option's value into options, read by its row; the refusal, or "".
std::string Take(const char* name, RawOptions& raw, TrackOptions& options) {
    // The table is searched from the top by long name, and the row found decides how the text is
    // read: numbers go through TakeNumber, text through the row's own storeText.
    for (const Row& row : kRows) {
        if (LongName(row) != name) continue;
        const std::string& text = raw.texts[name];
        if (row.kind != Kind::Text) return TakeNumber(row, text, options);
        if (LongName(row) == "--satellite") {
            // Patterns are stored in the order typed, and the first one refused ends the walk. An
            // empty pattern is refused here, so it cannot end up in a successful parse.
            for (const std::string& pattern : raw.lists[name])
                if (!row.storeText(options, pattern)) return row.message;
            return "";
        }
        if (row.storeText(options, text)) return "";
        // A bad locator gets a message made from the text itself, which is why its row has an
        // empty one; every other text row that can refuse carries its message in the table.
        return LongName(row) == "--locator" ? LocatorRefusal(row.name, text) : row.message;
    }
    // Reached when no row has this name. It reads as success, so a name listed in TakeValues must
    // be spelt as in the table or its value would go unread.
    return "";
}

// The values of the given options and what they say together, in the order
// that decides which of two faults is said.
std::string TakeValues(const CLI::App& app, RawOptions& raw, TrackOptions& options) {
    // An option not typed yields "" from take and its default in TrackOptions stays, so an empty
    // string means "go on" throughout this function.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    auto take = [&](const char* name) { return given(name) ? Take(name, raw, options) : ""; };
    std::string why;
    // Of --qth and --locator the later one counts.
    for (const CLI::Option* option : app.parse_order()) {
        // Walks the options as typed, each Take overwriting the place before it: --qth 151.2/-33.9
        // --locator JO62 ends at JO62. Both texts are still checked, so a bad --qth is refused
        // even when a good --locator follows.
        for (const char* name : {"--qth", "--locator"})
            if (option->check_name(name) && !(why = Take(name, raw, options)).empty()) return why;
    }
    if (given("--station")) {
        if (!(why = take("--station")).empty()) return why;
        // The stations file's reader gives every station for '*'; one screen follows one.
        if (options.stationName == "*")
            return "--station '*' lists every station in tav-list; tav-track follows one: "
                   "name it";
        // A station brings its own place and height, so a typed one beside it is refused rather
        // than silently overruled.
        if (given("--qth") || given("--locator"))
            return "--station gives the location; leave out --qth and --locator";
        if (given("--altitude")) return "--station gives the altitude; leave out --altitude";
        if (!(why = take("--stations")).empty()) return why;
    } else if (given("--stations")) {
        return "--stations goes with --station";
    }
    // The model is read before the height is judged, so --altitude 100 --model tav and the reverse
    // order on the command line get the same answer.
    if (!(why = take("--model")).empty() || !(why = take("--altitude")).empty()) return why;
    if (given("--altitude") && !options.model->TakesHeight())
        return "--altitude goes with --model sgp4 (the listing model has no height)";
    if (!(why = take("--tz")).empty()) return why;
    // The row only checks that the zone is not empty; whether it exists is asked here, after it is
    // stored.
    if (options.timeZone && !TimeScale::Zone(*options.timeZone))
        return "unknown time zone " + *options.timeZone;
    // Both frequencies have to be stored before the --inverting check below, which asks whether
    // they are set.
    for (const char* name : {"--satellite", "--downlink", "--uplink"})
        if (!(why = take(name)).empty()) return why;
    // Flags have no text to read; their state comes straight from raw.flags.
    options.inverting = raw.flags["--inverting"];
    if (options.inverting && !(options.downlinkMHz && options.uplinkMHz))
        return "--inverting goes with --downlink and --uplink";
    for (const char* name :
         {"--transmitters", "--magnitudes", "--tone", "--rate", "--log", "--at", "--speed"})
        if (!(why = take(name)).empty()) return why;
    // Stored before --format and the alarm options, because the checks on both depend on it.
    options.once = raw.flags["--once"];
    // Comes before the value is read, so --format xml without --once is told about --once and not
    // about xml.
    if (given("--format") && !options.once) return "--format goes with --once";
    if (!(why = take("--format")).empty()) return why;
    options.bell = raw.flags["--bell"];
    for (const char* name : {"--on-aos", "--on-los"})
        if (!(why = take(name)).empty()) return why;
    // One printout has no AOS or LOS to wait for, so alarms are refused with it. The commands are
    // judged by having been typed, the bell by its flag.
    if (options.once && (options.bell || given("--on-aos") || given("--on-los")))
        return "--bell, --on-aos and --on-los go with the live screen, not --once";
    return take("--max-age");
}

}  // namespace

// The returned parse holds whatever was stored up to the point of return, so after a refusal the
// options are only partly filled and ok has to be looked at first.
TrackParse ParseTrackOptions(const std::vector<std::string>& args) {
    TrackParse parse;
    TrackOptions& options = parse.options;
    // An empty reason means success. The lambda copies parse at the moment it is called, so
    // options must be stored before finish, not after.
    auto finish = [&parse](const std::string& why) {
        parse.ok = why.empty();
        parse.error = why;
        return parse;
    };
    // Declared before the app because the app holds a reference to raw.file; in this order raw is
    // destroyed last.
    RawOptions raw;
    CLI::App app("", "tav-track");
    DefineOptions(app, raw);
    std::string why;
    // Every flag row of both tables, station's included.
    std::vector<std::pair<const char*, const bool*>> flags;
    // These pointers lead into raw.flags itself, so the entries must exist by now, which
    // DefineOptions sees to, and must not move until StartCommandLine has returned.
    for (const auto& [name, given] : raw.flags) flags.emplace_back(name.c_str(), &given);
    const CommandLineRead read = StartCommandLine(app, args, flags, why);
    if (read == CommandLineRead::Refused) return finish(why);
    // Help wins when both are asked for. Either one returns before TakeValues, so no location,
    // element file or well-formed option value is needed to see it.
    options.help = read == CommandLineRead::Help;
    options.version = !options.help && raw.flags["--version"];
    if (options.help || options.version) return finish("");
    why = TakeValues(app, raw, options);
    if (!why.empty()) return finish(why);
    // A transmitter list counts as a source of frequencies just as --downlink and --uplink do,
    // whether it was named or is found in the current directory. ReadStationOptions is told
    // whether there is any such source.
    const bool transmitterFile =
        !options.transmitterFile.empty() || !FindTransmitterFile(".").empty();
    why = ReadStationOptions(app, raw, options.downlinkMHz || options.uplinkMHz || transmitterFile,
                             options.station);
    if (!why.empty()) return finish(why);
    // The models are listed without an element file.
    if (options.station.listModels) return finish("");
    // Checked last, so a wrong option is reported before a problem with the element file. The name
    // is stored in either case.
    why = ElementFileProblem(app, raw.file);
    options.elementFile = raw.file;
    return finish(why);
}

// The text is built on the first call from a throwaway command line, so help cannot drift from the
// table. It is static because callers get a bare pointer into it, which stays valid until the
// program ends.
const char* TrackUsage() {
    static const std::string text = [] {
        RawOptions raw;
        CLI::App app("", "tav-track");
        DefineOptions(app, raw);
        return app.help();
    }();
    return text.c_str();
}

const char* TrackUsageHint() {
    return "Usage: tav-track [OPTIONS] ELEMENTFILE ('tav-track --help' lists the options)\n";
}

}  // namespace tav
