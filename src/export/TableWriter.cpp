#include "export/TableWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/NumberText.h"

namespace tav {

namespace {

constexpr int kRowWidth = 96;
const char* const kEnd = "\r\n";

long long FloorDiv(long long value, long long by) {
    const long long q = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? q - 1 : q;
}

std::string Padded(const std::string& text, std::size_t width) {
    return (text + std::string(width, ' ')).substr(0, width);
}

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Duration(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string WholeDegrees(double degrees) {
    long rounded = std::lround(degrees);
    if (rounded == 360) rounded = 0;
    return std::to_string(rounded);
}

void Header(std::string& out, const ExportContext& context, const std::string& day) {
    const std::string rule(kRowWidth, '\xc4');
    out += kEnd;
    out += kEnd;
    // The file by its name alone: a long path would push the header past 100 columns.
    const std::string file = std::filesystem::path(context.elementFile).filename().string();
    out += Padded("TAV " TAV_VERSION "  precise passes  " + day, 44) +
           "QTH : " + FormatUsing("###.#", context.qth.longitude) + " /" +
           FormatUsing("###.#", context.qth.latitude) + "  " + MaidenheadLocator(context.qth) +
           "  " + file.substr(0, 24) + kEnd;
    const long long start = UnixSeconds(context.startUtc);
    const long long end = UnixSeconds(context.endUtc);
    out += "Window: " + ScaleDate(context.scale, start) + " " + ScaleClock(context.scale, start) +
           " to " + ScaleDate(context.scale, end) + " " + ScaleClock(context.scale, end) +
           "   Times: " + context.scale.Name().substr(0, 40) + kEnd;
    if (const std::string model = ModelNote(context); !model.empty()) {
        out += "Model: " + model + kEnd;
    }
    out += rule + kEnd;
    out += Padded("Date", 11) + Padded("Satellite", 26) + Padded("AOS", 9) + Padded("TCA", 9) +
           Padded("LOS", 8) + RightAligned("Dur", 8) + RightAligned("MaxEl", 7) +
           RightAligned("AzAOS", 6) + RightAligned("AzTCA", 6) + RightAligned("AzLOS", 6) + kEnd;
    out += rule + kEnd;
}

}  // namespace

std::string ScaleDate(const TimeScale& scale, long long unixSeconds) {
    // Civil date from days since 1970 (Howard Hinnant's days_from_civil inverse).
    long long z = FloorDiv(scale.ToWallClock(unixSeconds), 86400) + 719468;
    const long long era = FloorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[80];
    std::snprintf(text, sizeof text, "%02lld-%02lld-%04lld", d, m, y);
    return text;
}

std::string ScaleClock(const TimeScale& scale, long long unixSeconds) {
    const long long wall = scale.ToWallClock(unixSeconds);
    const long long second = wall - FloorDiv(wall, 86400) * 86400;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", second / 3600, second / 60 % 60,
                  second % 60);
    return text;
}

std::string WriteTable(const ExportContext& context, const SatelliteTable& table,
                       const std::vector<PrecisePass>& passes) {
    std::string out;
    std::string day;
    bool anyFlag = false;
    if (passes.empty())
        Header(out, context, ScaleDate(context.scale, UnixSeconds(context.startUtc)));
    for (const PrecisePass& pass : passes) {
        const PassFacts facts = DescribePass(table, pass);
        const std::string date = ScaleDate(context.scale, facts.aos);
        if (date != day) {
            day = date;
            Header(out, context, day);
        }
        std::string mark =
            std::string(facts.startsBefore ? "<" : "") + (facts.endsAfter ? ">" : "");
        anyFlag = anyFlag || !mark.empty();
        const std::string& name = table.slots[static_cast<std::size_t>(pass.slot)].satName;
        std::string row =
            date + " " + Padded(name, 24) + "  " + ScaleClock(context.scale, facts.aos) + " " +
            ScaleClock(context.scale, facts.tca) + " " + ScaleClock(context.scale, facts.los) +
            " " + RightAligned(Duration(facts.durationSeconds), 7) + " " +
            RightAligned(OneDecimal(facts.maxElevation), 6) +
            RightAligned(WholeDegrees(facts.aosAzimuth), 6) +
            RightAligned(WholeDegrees(facts.tcaAzimuth), 6) +
            RightAligned(WholeDegrees(facts.losAzimuth), 6);
        if (!mark.empty()) row += " " + mark;
        out += row + kEnd;
    }
    if (anyFlag) {
        out += kEnd;
        out +=
            "< already up at the window's start (AOS is the start)   "
            "> still up at its end (LOS is the end)";
        out += kEnd;
    }
    return out;
}

}  // namespace tav
