/*
 * Turns the command line into BatchOptions, or into an error text for the first argument that does
 * not fit. ParseBatchOptions walks the arguments once, fetches a value where an option needs one
 * and hands it to a small parser that returns an empty optional on bad input. The parsers are
 * strict: the whole text must match and lie in range. Options not given keep their defaults or
 * stay empty, so the caller can tell "not given" from a chosen value.
 */
#include "listing/BatchOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/AsciiText.h"
#include "tools/Location.h"

namespace tav {

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        // The cast matters: isdigit is undefined for a negative char, which bytes above 127 can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A whole number in [low, high], with an optional sign; nothing else may follow.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    const std::string digits =
        (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
    // Four digits at most keeps atoi far from overflow. The count includes leading zeros, so
    // "00001" is refused although its value is small. Only one sign is stripped, so "+-5" fails
    // the digit test.
    if (!AllDigits(digits) || digits.size() > 4) return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A decimal number, compared in single precision as the settings hold it.
std::optional<float> ParseSingle(const std::string& text, float low, float high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Text after the number leaves end short of the terminator. So does a lone "-", where nothing
    // is converted and end stays at the start.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    for (char c : text) {
        // strtod also reads "0x1p3", "inf" and exponents; a location is plain decimals.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') {
            return std::nullopt;
        }
    }
    // Rounding before the test lets the limit itself in: 359.99 as a double lies slightly above
    // 359.99f and would be refused.
    const float single = static_cast<float>(value);
    if (single < low || single > high) return std::nullopt;
    return single;
}

std::optional<Qth> ParseQth(const std::string& text) {
    // The first slash divides the text, so "151.2/-33.9" gives 151.2 and -33.9. A second slash
    // ends up in the latitude, where ParseSingle refuses it; an empty side is refused as well.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto longitude = ParseSingle(text.substr(0, slash), 0.0f, 359.99f);
    const auto latitude = ParseSingle(text.substr(slash + 1), -90.0f, 90.0f);
    if (!longitude || !latitude) return std::nullopt;
    return Qth{*longitude, *latitude};
}

std::optional<Qth> ParseLocator(const std::string& text) {
    // Upper case first, so a locator may be typed in small letters.
    const LocatorValue value = DecodeLocatorText(AsciiUpper(text));
    if (!value.valid) return std::nullopt;
    return value.qth;
}

}  // namespace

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
    StartChoice start;
    start.day = *day;
    start.month = *month;
    start.year = *year;
    // The time is passed on as typed, such as "23:14:05"; hour, minute and second were parsed only
    // to check their ranges.
    start.timeText = text.substr(11, 8);
    return start;
}

BatchParse ParseBatchOptions(const std::vector<std::string>& args) {
    BatchParse parse;
    BatchOptions& options = parse.options;
    // Returns a copy of parse, with the options read so far still in it, so callers must look at
    // ok before they use them.
    auto fail = [&](const std::string& why) {
        parse.ok = false;
        parse.error = why;
        return parse;
    };
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value is taken before the branches and whatever it looks like. That is how "--offset
        // -3" works: -3 is never tested as an option. A new option with a value must be listed
        // here, or its value would be read as the next argument.
        const bool takesValue = arg == "--start" || arg == "--days" || arg == "--hours" ||
                                arg == "--qth" || arg == "--locator" || arg == "--offset" ||
                                arg == "-o";
        std::string value;
        if (takesValue) {
            if (i + 1 >= args.size()) return fail(arg + " needs a value");
            value = args[++i];
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--start") {
            options.start = ParseStartText(value);
            if (!options.start) return fail("--start wants \"DD-MM-YYYY hh:mm:ss\"");
        } else if (arg == "--days") {
            const auto days = ParseInt(value, 0, 31);
            if (!days) return fail("--days is 0 to 31");
            options.days = *days;
        } else if (arg == "--hours") {
            const auto hours = ParseInt(value, 0, 24);
            if (!hours) return fail("--hours is 0 to 24");
            options.hours = *hours;
        } else if (arg == "--qth") {
            options.qth = ParseQth(value);
            // --qth and --locator fill the same field, so the last one given wins; --utc and
            // --local share timeMode in the same way.
            if (!options.qth) return fail("--qth is LON/LAT, 0 to 359.99 east, -90 to 90 north");
        } else if (arg == "--locator") {
            options.qth = ParseLocator(value);
            if (!options.qth) return fail("--locator is a 2-, 4- or 6-character locator");
        } else if (arg == "--utc") {
            options.timeMode = "U";
        } else if (arg == "--local") {
            options.timeMode = "L";
        } else if (arg == "--offset") {
            options.offsetHours = ParseInt(value, -12, 12);
            if (!options.offsetHours) return fail("--offset is -12 to 12");
        } else if (arg == "-o") {
            if (value.empty()) return fail("-o needs a file name");
            options.outputFile = value;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here, as it has only one character; it counts as the
            // element file name.
            return fail("unknown option " + arg);
        } else if (haveFile) {
            return fail("only one element file");
        } else {
            options.elementFile = arg;
            haveFile = true;
        }
    }
    // Help needs no element file, but a bad argument still fails even when --help is given.
    if (!options.help && !haveFile) return fail("no element file");
    parse.ok = true;
    return parse;
}

const char* BatchUsage() {
    // The ranges and defaults in this text repeat those of the parser and of BatchOptions, so they
    // must be changed together.
    return "Usage: tav-list [--start \"DD-MM-YYYY hh:mm:ss\"] [--days D] [--hours H]\n"
           "                [--qth LON/LAT | --locator LOCATOR] [--utc | --local] [--offset H]\n"
           "                [-o FILE] ELEMENTFILE\n"
           "\n"
           "Writes the pass listing that \"Create Lists\" writes to a file.\n"
           "  --start    start in listing time (default: now, seconds 00)\n"
           "  --days     0 to 31 (default 1)    --hours  0 to 24 (default 0)\n"
           "  --qth      longitude 0 to 359.99 east / latitude -90 to 90, e.g. 151.2/-33.9\n"
           "  --locator  a 2-, 4- or 6-character Maidenhead locator\n"
           "  --utc, --local  list in UTC or in local time (UTC plus the offset)\n"
           "  --offset   local time offset from UTC, -12 to 12 hours\n"
           "  -o FILE    write to FILE (default: standard output)\n"
           "Location, time mode and offset default to those of ZEVIRI.SQF in the\n"
           "current directory; without it --qth or --locator is required.\n";
}

}  // namespace tav
