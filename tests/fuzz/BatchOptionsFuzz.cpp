// tav-list's command line: the input split at NUL bytes into arguments. A
// parse is refused with a reason, or every value it gives is within the range
// the usage text documents.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzKit.h"
#include "batch/BatchOptions.h"
#include "core/CivilCalendar.h"

using namespace tav;

namespace {

// Holds the day against the length of its own month and year: 29 February passes in 2000 and fails
// in 2001. The text in what is printed with a broken rule and tells which of the two parses gave
// the date.
void CheckStart(const CivilTime& start, const std::string& what) {
    fuzz::Require(start.day >= 1 && start.day <= DaysInMonth(start.month, start.year) &&
                      start.month >= 1 && start.month <= 12 && start.year >= 1985 &&
                      start.year <= 2099,
                  "the start date is a date within the dialog's ranges", what);
    fuzz::Require(start.hour >= 0 && start.hour <= 23 && start.minute >= 0 && start.minute <= 59 &&
                      start.second >= 0 && start.second <= 59,
                  "the start time is a time of day", what);
}

}  // namespace

// Returns 0 for a refused command line as well as an accepted one; a broken rule does not return,
// because Require aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with its length, so NUL bytes stay in the string for the split below.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    // The <= gives one more round when the input ends in a NUL, which keeps a trailing empty
    // argument: "a", NUL gives "a" and "". Without a further NUL, from becomes size + 1 and the
    // loop ends.
    for (std::size_t from = 0; from <= input.size();) {
        const std::size_t nul = input.find('\0', from);
        const std::size_t end = nul == std::string::npos ? input.size() : nul;
        args.push_back(input.substr(from, end - from));
        from = end + 1;
    }
    // The loop turns empty input into one empty argument; this makes it a command line without
    // arguments.
    if (input.empty()) args.clear();

    // The start text is also parsed alone, as the dialog's answer would be.
    if (const auto start = ParseStartText(args.empty() ? "" : args.back())) {
        CheckStart(start->time, "ParseStartText");
    }

    const BatchParse parse = ParseBatchOptions(args);
    if (!parse.ok) {
        fuzz::Require(!parse.error.empty(), "a refused command line says why");
        return 0;
    }
    // Optional values are checked only when given. The plain ones are checked on every accepted
    // parse, so their defaults must lie within the ranges too.
    const BatchOptions& o = parse.options;
    if (o.start) CheckStart(*o.start, "--start");
    fuzz::Require(o.days >= 0 && o.days <= 31, "--days is 0 to 31", std::to_string(o.days));
    fuzz::Require(o.hours >= 0 && o.hours <= 24, "--hours is 0 to 24", std::to_string(o.hours));
    if (o.qth) {
        fuzz::Require(o.qth->longitude >= 0.0f && o.qth->longitude <= 359.99f &&
                          o.qth->latitude >= -90.0f && o.qth->latitude <= 90.0f,
                      "the location is 0 to 359.99 east, -90 to 90 north");
    }
    if (o.timeMode) {
        fuzz::Require(*o.timeMode == "U" || *o.timeMode == "L", "the time mode is U or L");
    }
    if (o.offsetHours) {
        fuzz::Require(*o.offsetHours >= -12 && *o.offsetHours <= 12, "--offset is -12 to 12",
                      std::to_string(*o.offsetHours));
    }
    // Only a request for help or the version may be accepted without an element file.
    fuzz::Require(!o.elementFile.empty() || o.help || o.version, "a run names its element file");
    // Written as two comparisons that must hold, so NaN, which fails both, is caught as well.
    fuzz::Require(o.maxAgeDays >= 0.0 && o.maxAgeDays <= 100000.0, "--max-age is 0 to 100000",
                  std::to_string(o.maxAgeDays));
    if (o.filter.minElevation) {
        fuzz::Require(*o.filter.minElevation >= 0.0 && *o.filter.minElevation <= 90.0,
                      "--min-elevation is 0 to 90", std::to_string(*o.filter.minElevation));
    }
    if (o.filter.between) {
        const DayWindow& w = *o.filter.between;
        // Each end is checked alone, up to 1439 (23:59). Their order is left open: a window from
        // 1320 to 120, 22:00 to 02:00, passes.
        fuzz::Require(
            w.firstMinute >= 0 && w.firstMinute < 1440 && w.lastMinute >= 0 && w.lastMinute < 1440,
            "--between is within a day");
    }
    fuzz::Require(o.stepSeconds >= 1 && o.stepSeconds <= 600, "--step is 1 to 600",
                  std::to_string(o.stepSeconds));
    fuzz::Require(o.trackPasses >= 1 && o.trackPasses <= 99, "--passes is 1 to 99",
                  std::to_string(o.trackPasses));
    if (o.frequencyMHz) {
        // The lower bound also rules out zero and negative frequencies.
        fuzz::Require(*o.frequencyMHz >= 0.001 && *o.frequencyMHz <= 1000000.0,
                      "--frequency is 0.001 to 1000000 MHz", std::to_string(*o.frequencyMHz));
    }
    return 0;
}
