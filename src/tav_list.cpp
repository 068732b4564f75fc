// tav-list: the file listing of "Create Lists" for scripts and cron jobs. It
// runs the same steps as an interactive listing to a file, so its bytes are
// those the file destination writes for the same inputs.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/FailureHandler.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "elements/ElementFileReader.h"
#include "listing/BatchOptions.h"
#include "listing/ListingRun.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"

namespace tav {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
const char* const kStdoutName = "standard output";

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-list: %s\n%s", why.c_str(), BatchUsage());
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

// Now in listing time (UTC plus the listing offset), seconds 00, as the
// dialog's defaults are.
StartChoice StartNow(const Program& program) {
    const std::time_t now = std::time(nullptr) + program.listingOffsetHours * 3600L;
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    StartChoice start;
    start.day = parts.tm_mday;
    start.month = parts.tm_mon + 1;
    start.year = parts.tm_year + 1900;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", parts.tm_hour % 100, parts.tm_min % 100);
    start.timeText = text;
    return start;
}

// Standard output gets the listing through an unlinked temporary file that is
// copied to descriptor 1 at the end: reopening /dev/stdout would truncate a
// file the shell opened for appending.
int OpenStdoutSpool(Program& program) {
    // With descriptor 1 closed the spool would be given that number and copied onto itself.
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        program.currentFile = kStdoutName;
        Fail(FailureCode::BadFileNameOrNumber);
    }
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tav-list.XXXXXX";
    const int fd = ::mkstemp(path.data());
    program.currentFile = path;
    if (fd < 0) Fail(FailureCode::PermissionDenied);
    program.Files().OpenOutput(2, path);
    ::unlink(path.c_str());
    program.currentFile = kStdoutName;
    return fd;
}

bool CopyToStdout(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::write(STDOUT_FILENO, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

int RunBatch(Program& program, const BatchOptions& options) {
    const bool haveSettings = SettingsFilePresent();
    if (haveSettings) {
        program.currentFile = kSettingsFile;
        LoadSettings(program);
    } else {
        if (!options.qth) return UsageError("without ZEVIRI.SQF, --qth or --locator is required");
        program.settings.timeMode = TimeMode::Utc;
        program.settings.utcOffsetHours = 0;
    }
    if (options.qth) program.settings.qth = *options.qth;
    if (options.timeMode) SetTimeModeText(program.settings, *options.timeMode);
    if (options.offsetHours) {
        program.settings.utcOffsetHours = static_cast<std::int16_t>(*options.offsetHours);
    }
    program.activeQth = program.settings.qth;
    ApplyTimeModeAtStartup(program);

    program.currentFile = options.elementFile;
    program.elementFileName = options.elementFile;
    if (!ReadElementFile(program, options.elementFile)) {
        std::fprintf(stderr, "No valid data found\n");
        return kExitFailure;
    }

    const StartChoice start = options.start ? *options.start : StartNow(program);
    const double duration = options.days + options.hours / 24.0;

    int spool = -1;
    program.outputDevice = OutputDevice::PrinterOrFile;
    if (options.outputFile.empty()) {
        spool = OpenStdoutSpool(program);
    } else {
        program.currentFile = options.outputFile;
        program.Files().OpenOutput(2, options.outputFile);
    }
    try {
        StartListing(program, start, duration);
    } catch (const ReEnter& reEnter) {
        // A file listing ends at the title screen once the window is over.
        if (reEnter.entry != Entry::TitleScreen) {
            std::fprintf(stderr, "tav-list: the listing stopped early\n");
            return kExitFailure;
        }
    }
    program.Files().Close(2);
    if (spool >= 0) {
        const bool copied = CopyToStdout(spool);
        ::close(spool);
        if (!copied) return ReportFailure(program, FailureCode::DiskFull);
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tav::BatchParse parse = tav::ParseBatchOptions(args);
    if (!parse.ok) return tav::UsageError(parse.error);
    if (parse.options.help) {
        std::fputs(tav::BatchUsage(), stdout);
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
