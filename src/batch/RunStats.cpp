/*
 * Formats the counters and timings of a finished search as a few lines of text. Printing is left
 * to the caller. Parts that concern several stations or a horizon mask appear only when they
 * apply.
 */
#include "batch/RunStats.h"

#include <cinttypes>

namespace tav {

namespace {

// Output longer than 255 characters is cut off, so a longer line needs a larger buffer.
std::string Printed(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

std::string RunStatsText(const SearchStats& stats, const RunTimes& times, int stations) {
    // Each counter is loaded once, so the total and its parts agree within the report.
    const long visibility = stats.visibility.load(), mask = stats.mask.load();
    // With search 1000, visibility 150 and mask 50 the total is 1200; over 8 passes that prints
    // 150.0 per pass.
    const long total = stats.search.Total() + visibility + mask;
    // A run without a pass has no figure per pass; its totals say what it cost.
    const double passes = static_cast<double>(stats.passes);
    const auto perPass = [passes](long count) {
        return passes > 0.0 ? static_cast<double>(count) / passes : 0.0;
    };
    std::string text;
    text += stations > 1 ? Printed("sets: %ld (searched once for each of %d stations)\n",
                                   stats.sets, stations)
                         : Printed("sets: %ld\n", stats.sets);
    text += Printed("passes: %ld\n", stats.passes);
    // A horizon mask's looks are said only in a run that has one.
    text += Printed("evaluations: %ld (search %ld, visibility %ld", total, stats.search.Total(),
                    visibility);
    // Closes the bracket the previous piece left open, with or without the mask figure.
    text += mask > 0 ? Printed(", mask %ld)\n", mask) : std::string(")\n");
    text +=
        Printed("evaluations per pass by phase: scan %.1f, AOS/LOS %.1f, TCA %.1f, visibility %.1f",
                perPass(stats.search.scan), perPass(stats.search.crossings),
                perPass(stats.search.peak), perPass(visibility));
    text += mask > 0 ? Printed(", mask %.1f\n", perPass(mask)) : std::string("\n");
    text +=
        Printed("seconds by stage: read %.3f, search %.3f, output %.3f, total %.3f\n",
                times.readSeconds, stats.searchSeconds, stats.outputSeconds, times.totalSeconds);
    text += stats.passes > 0 ? Printed("evaluations per pass: %.1f\n", perPass(total))
                             : std::string("evaluations per pass: none (no pass)\n");
    return text;
}

}  // namespace tav
