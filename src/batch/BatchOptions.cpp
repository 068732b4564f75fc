#include "batch/BatchOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "batch/BatchOutput.h"
#include "batch/CommandLine.h"
#include "platform/AsciiText.h"
#include "tools/Location.h"

namespace tav {

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A whole number in [low, high], with an optional sign; nothing else may follow.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    const std::string digits =
        (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
    if (!AllDigits(digits) || digits.size() > 4) return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A decimal number, compared in single precision as the settings hold it.
std::optional<float> ParseSingle(const std::string& text, float low, float high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    for (char c : text) {
        // strtod also reads "0x1p3", "inf" and exponents; a location is plain decimals.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') {
            return std::nullopt;
        }
    }
    const float single = static_cast<float>(value);
    if (single < low || single > high) return std::nullopt;
    return single;
}

}  // namespace

std::optional<double> ParseDecimal(const std::string& text, double low, double high) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    int points = 0, digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else if (!((c == '-' || c == '+') && i == 0)) {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

int DaysInMonth(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<Qth> ParseQth(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    auto longitude = ParseSingle(text.substr(0, slash), -180.0f, 360.0f);
    const auto latitude = ParseSingle(text.substr(slash + 1), -90.0f, 90.0f);
    if (!longitude || !latitude) return std::nullopt;
    // The settings hold 0 to 360 east, as the locator stores a west longitude.
    if (*longitude < 0.0f) longitude = *longitude + 360.0f;
    if (*longitude >= 360.0f) longitude = 0.0f;
    return Qth{*longitude, *latitude};
}

std::optional<Qth> ParseLocator(const std::string& text) {
    const LocatorValue value = DecodeLocatorText(AsciiUpper(text));
    if (!value.valid) return std::nullopt;
    return value.qth;
}

std::optional<StartChoice> ParseStartText(const std::string& text) {
    // DD-MM-YYYY hh:mm:ss, exactly 19 characters.
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // The fields are digits only: no sign, no blank.
    auto field = [&](std::size_t at, std::size_t length, int low, int high) {
        const std::string digits = text.substr(at, length);
        return AllDigits(digits) ? ParseInt(digits, low, high) : std::nullopt;
    };
    const auto day = field(0, 2, 1, 31);
    const auto month = field(3, 2, 1, 12);
    const auto year = field(6, 4, 1985, 2099);
    const auto hour = field(11, 2, 0, 23);
    const auto minute = field(14, 2, 0, 59);
    const auto second = field(17, 2, 0, 59);
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // 31-02 would otherwise run on into March.
    if (*day > DaysInMonth(*month, *year)) return std::nullopt;
    StartChoice start;
    start.day = *day;
    start.month = *month;
    start.year = *year;
    start.timeText = text.substr(11, 8);
    return start;
}

namespace {

// The command line as CLI11 reads it: texts first, checked afterwards with
// the dialog's own ranges and messages.
struct RawOptions {
    std::string start, days, hours, qth, locator, offset, output, format, encoding, tz;
    std::string minElevation, between, maxAge, track, step, passes, frequency, model, altitude;
    std::string jobs;
    std::string file;
    std::vector<std::string> satellites;
    bool version = false;
    bool utc = false, local = false;  // which came last is read from the parse order
};

void DefineOptions(CLI::App& app, RawOptions& raw) {
    // A repeated option counts as it always has: the last one given.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.add_flag("--version", raw.version, "Show the version and exit");

    const char* window = "Window";
    app.add_option("--start", raw.start, "In listing time (default: now, seconds 00)")
        ->type_name("\"DD-MM-YYYY hh:mm:ss\"")
        ->group(window);
    app.add_option("--days", raw.days, "Days to list, 0 to 31 (default 1)")
        ->type_name("D")
        ->group(window);
    app.add_option("--hours", raw.hours, "Hours added, 0 to 24 (alone: --days 0)")
        ->type_name("H")
        ->group(window);

    const char* place = "Location and time";
    app.add_option("--qth", raw.qth, "-180 to 360 east / -90 to 90 north: -74.0/40.7")
        ->type_name("LON/LAT")
        ->group(place);
    app.add_option("--locator", raw.locator, "A 2-, 4- or 6-character Maidenhead locator")
        ->type_name("LOCATOR")
        ->group(place);
    app.add_flag("--utc", raw.utc, "List in UTC")->group(place);
    app.add_flag("--local", raw.local, "List in local time (UTC plus the offset)")->group(place);
    app.add_option("--offset", raw.offset, "Local time offset from UTC, -12 to 12 hours")
        ->type_name("H")
        ->group(place);
    app.add_option("--tz", raw.tz, "Local time of an IANA zone: Europe/Berlin")
        ->type_name("ZONE")
        ->group(place);

    const char* output = "Output";
    app.add_option("--format", raw.format, "text (default), table, csv, json, ics, svg, html")
        ->type_name("FORMAT")
        ->group(output);
    app.add_option("-o,--output", raw.output, "Write to FILE (default: standard output)")
        ->type_name("FILE")
        ->group(output);
    app.add_option("--encoding", raw.encoding, "Characters of text, table, track (see below)")
        ->type_name("cp437|utf8")
        ->group(output);
    app.add_option("--jobs", raw.jobs, "Threads of the precise search (default: cores)")
        ->type_name("N")
        ->group(output);
    app.add_option("--model", raw.model, "Orbit model of the precise formats: sgp4 or tav")
        ->type_name("sgp4|tav")
        ->group(output);
    app.add_option("--altitude", raw.altitude, "Height above the ellipsoid, -500 to 9000 (sgp4)")
        ->type_name("METRES")
        ->group(place);
    app.add_option("--max-age", raw.maxAge, "Warn of sets this far from the start (0: off)")
        ->type_name("DAYS")
        ->group(output);

    const char* filters = "Filters (every format; text keeps all but the dropped rows)";
    app.add_option("--min-elevation", raw.minElevation, "Passes reaching at least DEG, 0 to 90")
        ->type_name("DEG")
        ->group(filters);
    app.add_option("--satellite", raw.satellites, "Name (* ?) or catalogue number, repeatable")
        ->type_name("PATTERN")
        // One value each time, so that the element file after it stays the element file.
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->group(filters);
    app.add_option("--between", raw.between, "AOS within this time of day (listing time)")
        ->type_name("HH:MM-HH:MM")
        ->group(filters);

    const char* track = "Pass track";
    app.add_option("--track", raw.track, "Rows along the next pass of matching satellites")
        ->type_name("PATTERN")
        ->group(track);
    app.add_option("--step", raw.step, "Seconds between rows, 1 to 600 (default 10)")
        ->type_name("S")
        ->group(track);
    app.add_option("--passes", raw.passes, "Passes per satellite, 1 to 99 (default 1)")
        ->type_name("N")
        ->group(track);
    app.add_option("--frequency", raw.frequency, "Downlink: adds the received frequency (Doppler)")
        ->type_name("MHZ")
        ->group(track);

    app.add_option("ELEMENTFILE", raw.file, "Two-line, AMSAT, OMM CSV or OMM JSON sets")
        ->type_name("");
    // Unknown options and a second file are collected and answered in the old words.
    app.allow_extras();
    app.get_formatter()->column_width(32);
    app.footer(
        "Location, time mode and offset default to those of ZEVIRI.SQF in the current\n"
        "directory; without it --qth or --locator is required.\n"
        "text is the listing of Create Lists; table, csv, json, ics, svg, html and\n"
        "--track use the precise passes (AOS, TCA, LOS to the second) of SGP4, or of\n"
        "the listing's model with --model tav. svg draws the timeline of the window,\n"
        "with --track the sky plot of each tracked pass; html is a page of the\n"
        "timeline, the table and each pass's sky plot.\n"
        "--tz: table, csv and json follow the zone's daylight saving; text takes the\n"
        "zone's offset at the start for the whole listing, as a listing has one offset.\n"
        "The element file is read in any of its formats, found from its content:\n"
        "NASA two-line sets, AMSAT records, OMM as CSV or as JSON.\n"
        "--encoding: text has UTF-8 rules on a terminal and code page 437 bytes\n"
        "elsewhere; table and track are UTF-8 unless cp437 is asked for.\n"
        "Exit status: 0 done, 1 a file or the data failed (or no satellite matched),\n"
        "2 a wrong command line, an unknown time zone or -o naming a file read.");
}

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

}  // namespace

BatchParse ParseBatchOptions(const std::vector<std::string>& args) {
    BatchParse parse;
    BatchOptions& options = parse.options;
    auto fail = [&](const std::string& why) {
        parse.ok = false;
        parse.error = why;
        return parse;
    };
    RawOptions raw;
    CLI::App app("", "tav-list");
    DefineOptions(app, raw);
    std::string why;
    const CommandLineRead read = ReadCommandLine(app, args, why);
    if (read == CommandLineRead::Refused) return fail(why);
    if (read == CommandLineRead::Help) {
        options.help = true;
        parse.ok = true;
        return parse;
    }
    // A flag given "=false" or "=0" would read as the flag itself below.
    why = FlagGivenAValue(app,
                          {{"--utc", raw.utc}, {"--local", raw.local}, {"--version", raw.version}});
    if (!why.empty()) return fail(why);
    if (raw.version) {
        options.version = true;
        parse.ok = true;
        return parse;
    }
    auto given = [&](const char* name) { return app.count(name) > 0; };

    if (given("--start")) {
        options.start = ParseStartText(raw.start);
        if (!options.start) return fail("--start wants a date and time \"DD-MM-YYYY hh:mm:ss\"");
    }
    if (given("--days")) {
        const auto days = ParseInt(raw.days, 0, 31);
        if (!days) return fail("--days is 0 to 31");
        options.days = *days;
    }
    if (given("--hours")) {
        const auto hours = ParseInt(raw.hours, 0, 24);
        if (!hours) return fail("--hours is 0 to 24");
        options.hours = *hours;
        // "--hours 3" means three hours, not the default day and three hours.
        if (!given("--days")) options.days = 0;
    }
    // --qth and --locator set the same location: the later one counts.
    for (const CLI::Option* option : app.parse_order()) {
        if (option->check_name("--qth")) {
            options.qth = ParseQth(raw.qth);
            if (!options.qth) return fail("--qth is LON/LAT, -180 to 360 east, -90 to 90 north");
        } else if (option->check_name("--locator")) {
            options.qth = ParseLocator(raw.locator);
            if (!options.qth) return fail("--locator is a 2-, 4- or 6-character locator");
        } else if (option->check_name("--utc")) {
            options.timeMode = "U";
        } else if (option->check_name("--local")) {
            options.timeMode = "L";
        }
    }
    if (given("--offset")) {
        options.offsetHours = ParseInt(raw.offset, -12, 12);
        if (!options.offsetHours) return fail("--offset is -12 to 12");
    }
    if (given("--output")) {
        if (raw.output.empty()) return fail("-o needs a file name");
        options.outputFile = raw.output;
    }
    if (given("--format")) {
        const auto format = FormatNamed(raw.format);
        if (!format) return fail("--format is text, table, csv, json, ics, svg or html");
        options.format = *format;
    }
    if (given("--encoding")) {
        if (raw.encoding == "cp437") {
            options.encoding = TextEncoding::Cp437;
        } else if (raw.encoding == "utf8" || raw.encoding == "utf-8") {
            options.encoding = TextEncoding::Utf8;
        } else {
            return fail("--encoding is cp437 or utf8");
        }
    }
    if (given("--max-age")) {
        const auto age = ParseDecimal(raw.maxAge, 0.0, 100000.0);
        if (!age) return fail("--max-age is 0 to 100000 days");
        options.maxAgeDays = *age;
    }
    if (given("--min-elevation")) {
        options.filter.minElevation = ParseDecimal(raw.minElevation, 0.0, 90.0);
        if (!options.filter.minElevation) return fail("--min-elevation is 0 to 90 degrees");
    }
    for (const std::string& pattern : raw.satellites) {
        if (pattern.empty()) return fail("--satellite needs a name pattern or catalogue number");
        options.filter.satellites.push_back(pattern);
    }
    if (given("--between")) {
        options.filter.between = ParseDayWindow(raw.between);
        if (!options.filter.between) return fail("--between is HH:MM-HH:MM, e.g. 22:00-06:00");
    }
    if (given("--tz")) {
        if (raw.tz.empty()) return fail("--tz needs a zone name such as Europe/Berlin");
        if (given("--offset")) return fail("--tz gives the offset; leave out --offset");
        if (options.timeMode == std::optional<std::string>("U")) {
            return fail("--tz lists in local time; leave out --utc");
        }
        options.timeZone = raw.tz;
    }
    if (given("--track")) {
        if (raw.track.empty()) return fail("--track needs a name pattern");
        // svg draws the tracked passes; the other formats are not tracks.
        if (given("--format") && options.format != OutputFormat::Svg) {
            return fail("--track writes its own rows or, with --format svg, sky plots");
        }
        options.trackPattern = raw.track;
    } else if (given("--step") || given("--passes") || given("--frequency")) {
        return fail("--step, --passes and --frequency go with --track");
    }
    if (given("--step")) {
        const auto step = ParseInt(raw.step, 1, 600);
        if (!step) return fail("--step is 1 to 600 seconds");
        options.stepSeconds = *step;
    }
    if (given("--passes")) {
        const auto passes = ParseInt(raw.passes, 1, 99);
        if (!passes) return fail("--passes is 1 to 99");
        options.trackPasses = *passes;
    }
    if (given("--frequency")) {
        options.frequencyMHz = ParseDecimal(raw.frequency, 0.001, 1000000.0);
        if (!options.frequencyMHz) return fail("--frequency is 0.001 to 1000000 MHz");
    }
    if (given("--jobs")) {
        const auto jobs = ParseInt(raw.jobs, 1, 1024);
        if (!jobs) return fail("--jobs is 1 to 1024");
        options.jobs = *jobs;
    }
    const bool textListing = options.format == OutputFormat::Text && !options.trackPattern;
    if (given("--model")) {
        if (raw.model == "sgp4") {
            options.model = PassModel::Sgp4;
        } else if (raw.model == "tav") {
            options.model = PassModel::Tav;
        } else {
            return fail("--model is sgp4 or tav");
        }
        if (textListing) return fail("text is the listing's own model; leave out --model");
    }
    if (given("--altitude")) {
        const auto altitude = ParseDecimal(raw.altitude, -500.0, 9000.0);
        if (!altitude) return fail("--altitude is -500 to 9000 metres");
        if (textListing || options.model == PassModel::Tav) {
            return fail("--altitude goes with --model sgp4 (the listing model has no height)");
        }
        options.altitudeM = *altitude;
    }
    why = ElementFileProblem(app, raw.file);
    if (!why.empty()) return fail(why);
    options.elementFile = raw.file;
    parse.ok = true;
    return parse;
}

const char* BatchUsage() {
    static const std::string text = [] {
        RawOptions raw;
        CLI::App app("", "tav-list");
        DefineOptions(app, raw);
        std::string help = app.help();
        // The library shows every positional as optional; the element file is not.
        const std::size_t optional = help.find("[ELEMENTFILE]");
        if (optional != std::string::npos) help.replace(optional, 13, "ELEMENTFILE");
        return help;
    }();
    return text.c_str();
}

const char* BatchUsageHint() {
    return "Usage: tav-list [OPTIONS] ELEMENTFILE ('tav-list --help' lists the options)\n";
}

}  // namespace tav
