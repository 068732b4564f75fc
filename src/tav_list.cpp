// tav-list: the file listing of "Create Lists" for scripts and cron jobs. It
// runs the same steps as an interactive listing to a file, so its bytes are
// those the file destination writes for the same inputs. Beyond the listing
// it writes the precise passes as a table, csv, json or ics, and pass tracks.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/FailureHandler.h"
#include "app/Startup.h"
#include "batch/BatchOptions.h"
#include "batch/BatchOutput.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "elements/ElementParser.h"
#include "events/PassStream.h"
#include "events/WorkPool.h"
#include "export/ElementAge.h"
#include "export/ExportRun.h"
#include "export/PassReport.h"
#include "export/TimeScale.h"
#include "listing/FileListing.h"
#include "orbit/Calendar.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "platform/NumberText.h"

namespace tav {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-list: %s\n%s", why.c_str(), BatchUsageHint());
    return kExitUsage;
}

int FileFailure(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "%s\n", FileError(file, what).c_str());
    return kExitFailure;
}

int ReportFailure(const Program& program, FailureCode code) {
    return FileFailure(program.currentFile, FailurePhrase(code));
}

int OutputFailure(const BatchOutput& output) {
    return FileFailure(output.Name(), ErrnoPhrase(output.Error()));
}

// A listing-time instant as a StartChoice, seconds 00, as the dialog's
// defaults are.
StartChoice StartAt(long long wallSeconds) {
    const std::time_t at = static_cast<std::time_t>(wallSeconds);
    std::tm parts{};
    ::gmtime_r(&at, &parts);
    StartChoice start;
    start.day = parts.tm_mday;
    start.month = parts.tm_mon + 1;
    start.year = parts.tm_year + 1900;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", parts.tm_hour % 100, parts.tm_min % 100);
    start.timeText = text;
    return start;
}

// The start as listing-time Unix seconds.
long long WallSeconds(const StartChoice& start) {
    const double day = DayNumberFromDate(start.day, start.month, start.year);
    const int h = std::atoi(start.timeText.substr(0, 2).c_str());
    const int m = std::atoi(start.timeText.substr(3, 2).c_str());
    const int s = std::atoi(start.timeText.substr(6, 2).c_str());
    return UnixSeconds(day) + h * 3600LL + m * 60LL + s;
}

// The listing goes to an unlinked temporary file first, through the channel
// the interactive listing uses, and is then copied to the output: the bytes
// are those of the file destination, and the output is a Linux path.
int OpenSpool(Program& program) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tav-list.XXXXXX";
    const int fd = ::mkstemp(path.data());
    program.currentFile = path;
    if (fd < 0) Fail(FailureCode::PermissionDenied);
    program.Files().OpenOutput(2, path);
    ::unlink(path.c_str());
    return fd;
}

// Copies the spool to the output, code page 437 turned to UTF-8 when asked. The
// spool failing is a failure of the spool file; the output failing leaves its errno.
enum class Copied { Whole, SpoolFailed, OutputFailed };
Copied CopySpool(int fd, BatchOutput& output, bool utf8) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return Copied::SpoolFailed;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Copied::SpoolFailed;
        if (got == 0) return Copied::Whole;
        std::string chunk(buffer.data(), static_cast<std::size_t>(got));
        if (utf8) chunk = Cp437TextToUtf8(chunk);
        if (!output.Write(chunk)) return Copied::OutputFailed;
    }
}

struct RunPlan {
    StartChoice start;  // listing time
    double startUtc = 0.0, endUtc = 0.0;
    TimeScale scale = TimeScale::Utc();
    bool utf8 = false;         // the text listing's rules
    bool utf8Precise = false;  // table and track
};

int RunTextListing(Program& program, const BatchOptions& options, const RunPlan& plan,
                   BatchOutput& output) {
    const PassFilter& filter = options.filter;
    if (!filter.Empty()) {
        // Only rows go: the printed maximum elevation and AOS minute decide.
        program.keepPassRow = [&program, &filter](int slot) {
            const PassRecord& row = program.passSearch.passes[static_cast<std::size_t>(slot)];
            const int printed = std::atoi(FormatUsing("###", row.maxElevation).c_str());
            const int aosMinute = std::atoi(row.timesText.substr(0, 2).c_str()) * 60 +
                                  std::atoi(row.timesText.substr(3, 2).c_str());
            return PassSelected(filter, program.table.slots[static_cast<std::size_t>(slot)],
                                printed, aosMinute);
        };
    }
    const int spool = OpenSpool(program);
    const std::string spoolName = program.currentFile;
    const double duration = options.days + options.hours / 24.0;
    if (!WriteFileListing(program, plan.start, duration)) {
        ::close(spool);
        std::fprintf(stderr, "tav-list: the listing stopped early\n");
        return kExitFailure;
    }
    const Copied copied = CopySpool(spool, output, plan.utf8);
    ::close(spool);
    if (copied == Copied::SpoolFailed) return ReportFailure(program, FailureCode::DeviceIoError);
    if (copied == Copied::OutputFailed || !output.Close()) return OutputFailure(output);
    return EXIT_SUCCESS;
}

// sets: every set of the file, which the options then choose from.
int RunPrecise(Program& program, const BatchOptions& options, const RunPlan& plan,
               const std::vector<SearchSet>& sets, BatchOutput& output) {
    ExportRequest request;
    request.format = options.format;
    request.filter = options.filter;
    request.stampUnixSeconds = static_cast<long long>(std::time(nullptr));
    request.maxAgeDays = options.maxAgeDays;
    request.context.utf8 = plan.utf8Precise;
    ExportContext& context = request.context;
    context.qth = program.activeQth;
    context.startUtc = plan.startUtc;
    context.endUtc = plan.endUtc;
    context.elementFile = options.elementFile;
    context.scale = plan.scale;
    context.localColumns = options.timeZone.has_value();
    context.model = options.model;
    context.altitudeM = options.altitudeM;
    DescribeElements(context, sets);
    WorkPool pool(options.jobs > 0 ? options.jobs : MachineCores());
    const OutputSink sink = [&output](std::string_view bytes) { return output.Write(bytes); };
    bool written = true;
    std::vector<std::string> notes;
    request.notes = &notes;
    if (options.trackPattern) {
        request.trackPattern = *options.trackPattern;
        request.stepSeconds = options.stepSeconds;
        request.trackPasses = options.trackPasses;
        request.frequencyMHz = options.frequencyMHz;
        const TrackOutput track = StreamPassTrackOutput(
            ChosenSets(sets, options.filter, request.trackPattern), request, pool, sink);
        written = track.written;
        std::fputs(track.unplotted.c_str(), stderr);
    } else {
        written = StreamPrecisePassOutput(ChosenSets(sets, options.filter), request, pool, sink);
    }
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    if (!written || !output.Close()) return OutputFailure(output);
    return EXIT_SUCCESS;
}

// The patterns a run was given, for a message that none matched.
std::string PatternList(const BatchOptions& options) {
    std::string list;
    for (const std::string& pattern : options.filter.satellites) {
        list += (list.empty() ? "" : ", ") + Echoed(pattern);
    }
    if (options.trackPattern) {
        list += (list.empty() ? "" : " and the track's ") + Echoed(*options.trackPattern);
    }
    return list;
}

// Settings, location and time scale; false after a usage error was reported.
bool PrepareRun(Program& program, const BatchOptions& options, RunPlan& plan, int& status) {
    const bool haveSettings = SettingsFilePresent();
    if (haveSettings) {
        program.currentFile = kSettingsFile;
        LoadSettings(program);
    } else {
        if (!options.qth) {
            status = UsageError("without ZEVIRI.SQF, --qth or --locator is required");
            return false;
        }
        program.settings.timeMode = TimeMode::Utc;
        program.settings.utcOffsetHours = 0;
    }
    if (options.qth) program.settings.qth = *options.qth;
    if (options.timeMode) SetTimeModeText(program.settings, *options.timeMode);
    if (options.offsetHours) {
        program.settings.utcOffsetHours = static_cast<std::int16_t>(*options.offsetHours);
    }

    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    if (options.timeZone) {
        const std::optional<TimeScale> zone = TimeScale::Zone(*options.timeZone);
        if (!zone) {
            status = UsageError("unknown time zone " + Echoed(*options.timeZone));
            return false;
        }
        plan.scale = *zone;
        const long long startUtc =
            options.start ? zone->FromWallClock(WallSeconds(*options.start)) : std::time(nullptr);
        const int minutes = zone->OffsetMinutesAt(startUtc);
        if (text && (minutes % 60 != 0 || minutes < -720 || minutes > 720)) {
            status =
                UsageError(Echoed(*options.timeZone) + " is " + TimeScale::OffsetName(minutes) +
                           " at the start; the text listing takes whole hours from -12 to "
                           "12 (--format table takes any zone)");
            return false;
        }
        program.settings.timeMode = TimeMode::Local;
        program.settings.utcOffsetHours = static_cast<std::int16_t>(minutes / 60);
        plan.start = options.start ? *options.start : StartAt(startUtc + 60LL * minutes);
        plan.startUtc = DayNumberFromUnixSeconds(zone->FromWallClock(WallSeconds(plan.start)));
    }
    program.activeQth = program.settings.qth;
    ApplyTimeModeAtStartup(program);
    if (!options.timeZone) {
        if (program.listingOffsetHours != 0) {
            plan.scale = TimeScale::FixedHours(program.listingOffsetHours);
        }
        const long long offsetSeconds = program.listingOffsetHours * 3600LL;
        plan.start = options.start
                         ? *options.start
                         : StartAt(static_cast<long long>(std::time(nullptr)) + offsetSeconds);
        plan.startUtc = DayNumberFromUnixSeconds(WallSeconds(plan.start) - offsetSeconds);
    }
    plan.endUtc = plan.startUtc + options.days + options.hours / 24.0;

    bool utf8 = false;
    if (options.encoding == TextEncoding::Utf8) utf8 = true;
    if (options.encoding == TextEncoding::Auto) {
        utf8 = options.outputFile.empty() && ::isatty(STDOUT_FILENO) == 1;
    }
    plan.utf8 = utf8;
    // The newer formats are UTF-8 wherever they go unless code page 437 is asked for.
    plan.utf8Precise = options.encoding != TextEncoding::Cp437;
    return true;
}

// The host path of a file the DOS-name layer finds, or "" when it finds none.
std::string HostPath(const std::string& dosName) {
    try {
        return ResolveDosPath(dosName, true);
    } catch (const Failure&) {
        return "";
    }
}

int RunBatch(Program& program, const BatchOptions& options) {
    RunPlan plan;
    int status = EXIT_SUCCESS;
    if (!PrepareRun(program, options, plan, status)) return status;

    const std::string& file = options.elementFile;
    program.currentFile = file;
    const std::string elementPath = HostPath(file);
    const std::string problem =
        elementPath.empty() ? ErrnoPhrase(ENOENT) : ElementFileProblem(elementPath);
    if (!problem.empty()) return FileFailure(file, problem);
    std::string bytes;
    const std::string unread = ReadElementBytes(elementPath, bytes);
    if (!unread.empty()) return FileFailure(file, unread);
    const ParsedElements parsed = ParseElements(bytes);
    bytes = std::string();
    if (parsed.format == ElementFormat::None) return FileFailure(file, "no valid element set");
    // The text listing keeps the interactive table's 300 slots; the precise
    // outputs take every set of the file.
    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    std::vector<SearchSet> sets = SetsOf(parsed.sets);
    if (text) {
        if (!ReadListingElements(program, file)) return FileFailure(file, "no valid element set");
        if (parsed.sets.size() > static_cast<std::size_t>(kMaxSatellites)) {
            std::fprintf(stderr, "%s\n",
                         FileError(file, std::to_string(parsed.sets.size()) +
                                             " sets, the listing holds the first " +
                                             std::to_string(kMaxSatellites))
                             .c_str());
        }
        sets = TableSets(program.table);
    }
    if (!options.filter.satellites.empty() || options.trackPattern) {
        if (ChosenSets(sets, options.filter, options.trackPattern.value_or("")).empty()) {
            return FileFailure(file, "no satellite matches " + PatternList(options));
        }
    }

    std::vector<std::string> inputs{elementPath};
    if (SettingsFilePresent()) inputs.push_back(HostPath(kSettingsFile));
    BatchOutput output;
    const BatchOutput::Opened opened = output.Open(options.outputFile, inputs);
    if (opened == BatchOutput::Opened::IsAnInput) {
        return UsageError(Echoed(output.Name()) + " is a file the run reads; choose another -o");
    }
    if (opened == BatchOutput::Opened::Failed) return OutputFailure(output);

    const auto warning = ElementAgeWarning(sets, options.filter, plan.startUtc, options.maxAgeDays,
                                           options.trackPattern.value_or(""));
    if (warning) std::fprintf(stderr, "%s\n", warning->c_str());

    if (text) return RunTextListing(program, options, plan, output);
    return RunPrecise(program, options, plan, sets, output);
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
    // A reader that goes away (| head) ends the run at once and quietly, as with other tools.
    std::signal(SIGPIPE, SIG_DFL);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tav::BatchParse parse = tav::ParseBatchOptions(args);
    if (!parse.ok) return tav::UsageError(parse.error);
    if (parse.options.help || parse.options.version) {
        if (parse.options.help) {
            std::fputs(tav::BatchUsage(), stdout);
        } else {
            std::fputs("tav-list " TAV_VERSION "\n", stdout);
        }
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : tav::kExitFailure;
    }
    tav::HeadlessPlatform platform;
    tav::Program program(platform);
    try {
        return tav::RunBatch(program, parse.options);
    } catch (const tav::Failure& failure) {
        return tav::ReportFailure(program, failure.code);
    } catch (const tav::ProgramEnd& end) {
        if (!end.farewell.empty()) std::fprintf(stderr, "%s\n", end.farewell.c_str());
        return tav::kExitFailure;
    }
}
