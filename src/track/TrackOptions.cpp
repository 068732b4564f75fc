#include "track/TrackOptions.h"

#include <CLI/CLI.hpp>
#include <tuple>

#include "companion/CommandLine.h"
#include "companion/OptionValues.h"
#include "companion/Transmitters.h"
#include "export/TimeScale.h"
#include "orbit/Calendar.h"
#include "track/TrackStationOptions.h"

namespace tav {

namespace {

struct RawOptions {
    std::string qth, locator, stationName, stations, altitude, tz, model, downlink, uplink, rate,
        at, speed, format, log;
    std::string transmitters, tone;
    std::string file, onAos, onLos, maxAge;
    std::vector<std::string> satellites;
    bool inverting = false, once = false, version = false, bell = false;
    RawStationOptions station;
};

void DefineOptions(CLI::App& app, RawOptions& raw) {
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.add_flag("--version", raw.version, "Show the version and exit");

    const char* place = "Location, time and satellites";
    app.add_option("--qth", raw.qth, "-180 to 360 east / -90 to 90 north: 151.2/-33.9")
        ->type_name("LON/LAT")
        ->group(place);
    app.add_option("--locator", raw.locator, "A 2-, 4- or 6-character Maidenhead locator")
        ->type_name("LOCATOR")
        ->group(place);
    app.add_option("--station", raw.stationName, "Station of the stations file (see tav-list)")
        ->type_name("NAME")
        ->group(place);
    app.add_option("--stations", raw.stations, "The stations file")
        ->type_name("FILE")
        ->group(place);
    app.add_option("--altitude", raw.altitude, "Height above the ellipsoid, -500 to 9000 (sgp4)")
        ->type_name("M")
        ->group(place);
    app.add_option("--tz", raw.tz, "IANA zone of local time (default: ZEVIRI.SQF's)")
        ->type_name("ZONE")
        ->group(place);
    app.add_option("--satellite", raw.satellites, "Name (* ?, any case) or number; repeatable")
        ->type_name("PATTERN")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->group(place);
    app.add_option("--model", raw.model, "The orbit model: sgp4 (default) or tav")
        ->type_name("MODEL")
        ->group(place);

    const char* radio = "Frequencies";
    app.add_option("--downlink", raw.downlink, "Downlink: shown as received (Doppler)")
        ->type_name("MHZ")
        ->group(radio);
    app.add_option("--uplink", raw.uplink, "Uplink: shown as to transmit (Doppler)")
        ->type_name("MHZ")
        ->group(radio);
    app.add_flag("--inverting", raw.inverting, "An inverting linear transponder")->group(radio);
    app.add_option("--transmitters", raw.transmitters, "Transmitter list (default: TRANSMIT.JSN)")
        ->type_name("FILE")
        ->group(radio);
    app.add_option("--tone", raw.tone, "CTCSS tone on the uplink, 67 to 254.1")
        ->type_name("HZ")
        ->group(radio);
    app.add_option("--rate", raw.rate, "Updates a second (Doppler, station), 1 to 10 (1)")
        ->type_name("HZ")
        ->group(radio);
    app.add_option("--log", raw.log, "Append each station command to FILE (csv)")
        ->type_name("FILE")
        ->group(radio);

    const char* clock = "Clock and output";
    app.add_option("--at", raw.at, "Clock start: \"DD-MM-YYYY hh:mm:ss\" UTC or ISO")
        ->type_name("TIME")
        ->group(clock);
    app.add_option("--speed", raw.speed, "Run the clock N times faster, 1 to 100 (1)")
        ->type_name("N")
        ->group(clock);
    app.add_flag("--once", raw.once, "Print the state now and exit")->group(clock);
    app.add_option("--format", raw.format, "With --once: text (default) or json")
        ->type_name("FORMAT")
        ->group(clock);

    const char* alarms = "Alarms and element age";
    app.add_flag("--bell", raw.bell, "Ring the terminal bell at AOS and LOS")->group(alarms);
    app.add_option("--on-aos", raw.onAos, "Run CMD with sh -c at AOS (see below)")
        ->type_name("CMD")
        ->group(alarms);
    app.add_option("--on-los", raw.onLos, "Run CMD with sh -c at LOS (see below)")
        ->type_name("CMD")
        ->group(alarms);
    app.add_option("--max-age", raw.maxAge, "Elements older are shown stale (14); 0: never")
        ->type_name("DAYS")
        ->group(alarms);

    DefineStationOptions(app, raw.station);

    app.add_option("ELEMENTFILE", raw.file, "AMSAT, two-line or OMM element file")->type_name("");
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

std::optional<int> WholeNumber(const std::string& text, int low, int high) {
    const auto value = ParseDecimal(text, low, high);
    if (!value || text.find('.') != std::string::npos) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

TrackParse ParseTrackOptions(const std::vector<std::string>& args) {
    TrackParse parse;
    TrackOptions& options = parse.options;
    auto fail = [&](const std::string& why) {
        parse.ok = false;
        parse.error = why;
        return parse;
    };
    RawOptions raw;
    CLI::App app("", "tav-track");
    DefineOptions(app, raw);
    std::string why;
    const CommandLineRead read = ReadCommandLine(app, args, why);
    if (read == CommandLineRead::Refused) return fail(why);
    if (read == CommandLineRead::Help) {
        options.help = true;
        parse.ok = true;
        return parse;
    }
    why = FlagGivenAValue(app, {{"--inverting", raw.inverting},
                                {"--once", raw.once},
                                {"--version", raw.version},
                                {"--bell", raw.bell},
                                {"--flip", raw.station.flip},
                                {"--list-models", raw.station.listModels}});
    if (!why.empty()) return fail(why);
    if (raw.version) {
        options.version = true;
        parse.ok = true;
        return parse;
    }
    auto given = [&](const char* name) { return app.count(name) > 0; };

    for (const CLI::Option* option : app.parse_order()) {
        if (option->check_name("--qth")) {
            options.qth = ParseQth(raw.qth);
            if (!options.qth) return fail("--qth is LON/LAT, -180 to 360 east, -90 to 90 north");
        } else if (option->check_name("--locator")) {
            options.qth = ParseLocator(raw.locator);
            if (!options.qth) return fail(LocatorRefusal("--locator", raw.locator));
        }
    }
    if (given("--station")) {
        if (raw.stationName.empty()) return fail("--station needs a station name");
        if (given("--qth") || given("--locator"))
            return fail("--station gives the location; leave out --qth and --locator");
        if (given("--altitude")) return fail("--station gives the altitude; leave out --altitude");
        options.stationName = raw.stationName;
        options.stationsFile = raw.stations;
    } else if (given("--stations")) {
        return fail("--stations goes with --station");
    }
    if (given("--model")) {
        const OrbitModelKind* model = ParseModelName(raw.model);
        if (model == nullptr) return fail("--model is sgp4 or tav");
        options.model = model;
    }
    if (given("--altitude")) {
        const auto altitude = ParseDecimal(raw.altitude, -500.0, 9000.0);
        if (!altitude) return fail("--altitude is -500 to 9000 metres");
        if (!options.model->TakesHeight())
            return fail("--altitude goes with --model sgp4 (the listing model has no height)");
        options.altitudeM = *altitude;
    }
    if (given("--tz")) {
        if (raw.tz.empty()) return fail("--tz needs a zone name such as Europe/Berlin");
        if (!TimeScale::Zone(raw.tz)) return fail("unknown time zone " + raw.tz);
        options.timeZone = raw.tz;
    }
    for (const std::string& pattern : raw.satellites) {
        if (pattern.empty()) return fail("--satellite needs a name pattern or catalogue number");
        options.satellites.push_back(pattern);
    }
    if (given("--downlink")) {
        options.downlinkMHz = ParseDecimal(raw.downlink, 0.001, 1000000.0);
        if (!options.downlinkMHz)
            return fail(DecimalRefusal("--downlink", raw.downlink, "0.001 to 1000000 MHz"));
    }
    if (given("--uplink")) {
        options.uplinkMHz = ParseDecimal(raw.uplink, 0.001, 1000000.0);
        if (!options.uplinkMHz)
            return fail(DecimalRefusal("--uplink", raw.uplink, "0.001 to 1000000 MHz"));
    }
    options.inverting = raw.inverting;
    if (options.inverting && !(options.downlinkMHz && options.uplinkMHz)) {
        return fail("--inverting goes with --downlink and --uplink");
    }
    if (given("--transmitters")) {
        if (raw.transmitters.empty()) return fail("--transmitters needs a file name");
        options.transmitterFile = raw.transmitters;
    }
    if (given("--tone")) {
        options.toneHz = ParseDecimal(raw.tone, 67.0, 254.1);
        if (!options.toneHz) return fail("--tone is 67 to 254.1 Hz");
    }
    if (given("--rate")) {
        const auto rate = WholeNumber(raw.rate, 1, 10);
        if (!rate) return fail("--rate is 1 to 10");
        options.rateHz = *rate;
    }
    if (given("--log")) {
        if (raw.log.empty()) return fail("--log needs a file name");
        options.logFile = raw.log;
    }
    if (given("--at")) {
        const auto at = ParseStartText(raw.at);
        if (!at) return fail("--at wants \"DD-MM-YYYY hh:mm:ss\" UTC or ISO 8601 with Z or +hh:mm");
        options.atUnixSeconds = SecondsOf(at->time);
    }
    if (given("--speed")) {
        const auto speed = WholeNumber(raw.speed, 1, 100);
        if (!speed) return fail("--speed is 1 to 100");
        options.speed = *speed;
    }
    options.once = raw.once;
    if (given("--format")) {
        if (!options.once) return fail("--format goes with --once");
        if (raw.format == "text") {
            options.format = OnceFormat::Text;
        } else if (raw.format == "json") {
            options.format = OnceFormat::Json;
        } else {
            return fail("--format is text or json");
        }
    }
    options.bell = raw.bell;
    for (const auto& [name, text, command] : {std::tuple{"--on-aos", &raw.onAos, &options.onAos},
                                              std::tuple{"--on-los", &raw.onLos, &options.onLos}}) {
        if (!given(name)) continue;
        if (text->find_first_not_of(" \t") == std::string::npos)
            return fail(std::string(name) + " needs a command");
        *command = *text;
    }
    if (options.once && (options.bell || given("--on-aos") || given("--on-los")))
        return fail("--bell, --on-aos and --on-los go with the live screen, not --once");
    if (given("--max-age")) {
        const auto days = ParseDecimal(raw.maxAge, 0.0, 36500.0);
        if (!days) return fail(DecimalRefusal("--max-age", raw.maxAge, "0 to 36500 days"));
        options.maxAgeDays = *days;
    }
    const bool transmitterFile =
        !options.transmitterFile.empty() || !FindTransmitterFile(".").empty();
    why = ReadStationOptions(app, raw.station,
                             options.downlinkMHz || options.uplinkMHz || transmitterFile,
                             options.station);
    if (!why.empty()) return fail(why);
    // The models are listed without an element file.
    if (options.station.listModels) {
        parse.ok = true;
        return parse;
    }
    why = ElementFileProblem(app, raw.file);
    if (!why.empty()) return fail(why);
    options.elementFile = raw.file;
    parse.ok = true;
    return parse;
}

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
