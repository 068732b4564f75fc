// tav-list: the file listing of "Create Lists" for scripts and cron jobs. It
// runs the same steps as an interactive listing to a file, so its bytes are
// those the file destination writes for the same inputs. Beyond the listing
// it writes the precise passes as a table, csv, json or ics, and pass tracks.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/FailureHandler.h"
#include "app/Startup.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "export/ElementAge.h"
#include "export/ExportRun.h"
#include "export/PassReport.h"
#include "export/TimeScale.h"
#include "listing/BatchOptions.h"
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
const char* const kStdoutName = "standard output";

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-list: %s\n%s", why.c_str(), BatchUsageHint());
    return kExitUsage;
}

int ReportFailure(const Program& program, FailureCode code) {
    std::fprintf(stderr, "%s%s\n", FailureMessage(code), program.currentFile.c_str());
    return kExitFailure;
}

bool SettingsFilePresent() {
    try {
        struct stat info {};
        return ::stat(ResolveDosPath(kSettingsFile, true).c_str(), &info) == 0 &&
               S_ISREG(info.st_mode);
    } catch (const Failure&) {
        return false;
    }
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

bool WriteAllTo(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Standard output gets the listing through an unlinked temporary file that is
// copied to descriptor 1 at the end: reopening /dev/stdout would truncate a
// file the shell opened for appending.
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

void CheckStdoutOpen(Program& program) {
    // With descriptor 1 closed the spool would be given that number and copied onto itself.
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        program.currentFile = kStdoutName;
        Fail(FailureCode::BadFileNameOrNumber);
    }
}

// Copies the spool to standard output or, when converting, to the -o file
// on channel 2; code page 437 becomes UTF-8 on the way when asked.
bool CopySpool(Program& program, int fd, bool toStdout, bool utf8) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        std::string chunk(buffer.data(), static_cast<std::size_t>(got));
        if (utf8) chunk = Cp437TextToUtf8(chunk);
        if (toStdout) {
            if (!WriteAllTo(STDOUT_FILENO, chunk.data(), chunk.size())) return false;
        } else {
            program.Files().Output(2).Write(chunk);
        }
    }
}

struct RunPlan {
    StartChoice start;  // listing time
    double startUtc = 0.0, endUtc = 0.0;
    TimeScale scale = TimeScale::Utc();
    bool utf8 = false;
};

int RunTextListing(Program& program, const BatchOptions& options, const RunPlan& plan) {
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
    const bool toStdout = options.outputFile.empty();
    if (toStdout) CheckStdoutOpen(program);
    int spool = -1;
    if (toStdout || plan.utf8) {
        spool = OpenSpool(program);
    } else {
        program.currentFile = options.outputFile;
        program.Files().OpenOutput(2, options.outputFile);
    }
    program.currentFile = toStdout ? kStdoutName : options.outputFile;
    const double duration = options.days + options.hours / 24.0;
    if (!WriteFileListing(program, plan.start, duration)) {
        if (spool >= 0) ::close(spool);
        std::fprintf(stderr, "tav-list: the listing stopped early\n");
        return kExitFailure;
    }
    if (spool < 0) return EXIT_SUCCESS;
    if (!toStdout) {
        program.currentFile = options.outputFile;
        program.Files().OpenOutput(2, options.outputFile);
    }
    const bool copied = CopySpool(program, spool, toStdout, plan.utf8);
    ::close(spool);
    if (!toStdout) program.Files().Close(2);
    if (!copied) return ReportFailure(program, FailureCode::DiskFull);
    return EXIT_SUCCESS;
}

int WriteOutput(Program& program, const BatchOptions& options, const std::string& bytes) {
    if (options.outputFile.empty()) {
        CheckStdoutOpen(program);
        program.currentFile = kStdoutName;
        if (!WriteAllTo(STDOUT_FILENO, bytes.data(), bytes.size())) {
            return ReportFailure(program, FailureCode::DiskFull);
        }
        return EXIT_SUCCESS;
    }
    program.currentFile = options.outputFile;
    program.Files().OpenOutput(2, options.outputFile);
    program.Files().Output(2).Write(bytes);
    program.Files().Close(2);
    return EXIT_SUCCESS;
}

int RunPrecise(Program& program, const BatchOptions& options, const RunPlan& plan) {
    ExportRequest request;
    request.format = options.format;
    request.filter = options.filter;
    request.stampUnixSeconds = static_cast<long long>(std::time(nullptr));
    ExportContext& context = request.context;
    context.qth = program.activeQth;
    context.startUtc = plan.startUtc;
    context.endUtc = plan.endUtc;
    context.elementFile = options.elementFile;
    context.scale = plan.scale;
    context.localColumns = options.timeZone.has_value();
    context.model = options.model;
    context.altitudeM = options.altitudeM;
    DescribeElements(context, program.table);
    std::vector<std::string> notes;
    request.notes = &notes;
    std::string bytes;
    if (options.trackPattern) {
        request.trackPattern = *options.trackPattern;
        request.stepSeconds = options.stepSeconds;
        request.trackPasses = options.trackPasses;
        request.frequencyMHz = options.frequencyMHz;
        const TrackOutput track = PassTrackOutput(program.table, request);
        if (track.satellites == 0) {
            std::fprintf(stderr, "tav-list: no satellite of %s matches %s\n",
                         options.elementFile.c_str(), options.trackPattern->c_str());
            return kExitFailure;
        }
        bytes = track.text;
    } else {
        bytes = PrecisePassOutput(program.table, request);
    }
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    const bool cp437Text = options.trackPattern || options.format == OutputFormat::Table;
    if (cp437Text && plan.utf8) bytes = Cp437TextToUtf8(bytes);
    return WriteOutput(program, options, bytes);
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
            status = UsageError("unknown time zone " + *options.timeZone);
            return false;
        }
        plan.scale = *zone;
        const long long startUtc =
            options.start ? zone->FromWallClock(WallSeconds(*options.start)) : std::time(nullptr);
        const int minutes = zone->OffsetMinutesAt(startUtc);
        if (text && (minutes % 60 != 0 || minutes < -720 || minutes > 720)) {
            status = UsageError(*options.timeZone + " is " + TimeScale::OffsetName(minutes) +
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
    return true;
}

int RunBatch(Program& program, const BatchOptions& options) {
    RunPlan plan;
    int status = EXIT_SUCCESS;
    if (!PrepareRun(program, options, plan, status)) return status;

    if (!ReadListingElements(program, options.elementFile)) {
        std::fprintf(stderr, "No valid data found\n");
        return kExitFailure;
    }
    const auto warning = ElementAgeWarning(program.table, options.filter, plan.startUtc,
                                           options.maxAgeDays, options.trackPattern.value_or(""));
    if (warning) std::fprintf(stderr, "%s\n", warning->c_str());

    if (options.format == OutputFormat::Text && !options.trackPattern) {
        return RunTextListing(program, options, plan);
    }
    return RunPrecise(program, options, plan);
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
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
