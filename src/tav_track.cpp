// tav-track: follows the passes of the chosen satellites live on a full
// terminal screen, or prints their state once (--once) for scripts. The
// settings, the element file and the options are read here; what follows is
// plain computation on the table in src/track/.

#include <date/tz.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchOutput.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "elements/ElementNotes.h"
#include "elements/ElementParser.h"
#include "export/TimeScale.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "platform/OutOfMemory.h"
#include "platform/VisibleText.h"
#include "station/CommandLog.h"
#include "station/Hamlib.h"
#include "track/OnceReport.h"
#include "track/PassAlarms.h"
#include "track/PassBoard.h"
#include "track/StationControl.h"
#include "track/StationLink.h"
#include "track/TrackClock.h"
#include "track/TrackLive.h"
#include "track/TrackModel.h"
#include "track/TrackOptions.h"
#include "track/TrackState.h"

namespace tav {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-track: %s\n%s", why.c_str(), TrackUsageHint());
    return kExitUsage;
}

// --tz, else the system's zone, else the settings' offset.
TimeScale LocalScale(const TrackOptions& options, const Settings& settings) {
    if (options.timeZone) return *TimeScale::Zone(*options.timeZone);
    try {
        if (const date::time_zone* zone = date::current_zone()) {
            if (const auto scale = TimeScale::Zone(std::string(zone->name()))) return *scale;
        }
    } catch (const std::runtime_error&) {
        // No zone database or no /etc/localtime: the settings' offset serves.
    }
    return TimeScale::FixedHours(settings.utcOffsetHours);
}

int RunTrack(Program& program, const TrackOptions& options) {
    if (SettingsFilePresent()) {
        program.currentFile = kSettingsFile;
        LoadSettings(program);
    } else if (!options.qth) {
        return UsageError("without ZEVIRI.SQF, --qth or --locator is required");
    }
    if (options.qth) program.settings.qth = *options.qth;
    const Qth qth = program.settings.qth;

    // Every set of the file: a catalogue is tracked whole, not its first 300.
    program.currentFile = options.elementFile;
    std::string bytes;
    const std::string unread = ReadElementBytes(ResolveDosPath(options.elementFile, true), bytes);
    if (!unread.empty()) {
        std::fprintf(stderr, "tav-track: %s: %s\n", VisibleText(options.elementFile).c_str(),
                     unread.c_str());
        return kExitFailure;
    }
    const ParsedElements parsed = ParseElements(bytes, kEverySet, true);
    if (parsed.format == ElementFormat::None || parsed.sets.empty()) {
        std::fprintf(stderr, "No valid data found\n");
        return kExitFailure;
    }
    if (const std::string note = ChecksumNote(parsed); !note.empty()) {
        std::fprintf(stderr, "tav-track: %s: %s\n", options.elementFile.c_str(), note.c_str());
    }
    for (const std::string& note : UnpredictableNotes(parsed)) {
        std::fprintf(stderr, "tav-track: %s\n", note.c_str());
    }
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(parsed.sets, options.satellites, slots);
    if (slots.empty()) {
        std::fprintf(stderr, "tav-track: no satellite of %s is chosen\n",
                     VisibleText(options.elementFile).c_str());
        return kExitFailure;
    }
    const std::unique_ptr<TrackModel> model = options.model == PassModel::Sgp4
                                                  ? Sgp4TrackModel(chosen, qth, options.altitudeM)
                                                  : ListingTrackModel(chosen, qth);

    const double real = RealUnixSeconds();
    TrackClock clock;
    if (options.atUnixSeconds || options.speed > 1) {
        const double start =
            options.atUnixSeconds ? static_cast<double>(*options.atUnixSeconds) : real;
        clock = TrackClock(real, start, options.speed);
    }
    Frequencies frequencies{options.downlinkMHz, options.uplinkMHz, options.inverting};

    if (options.once) {
        // One whole second, so that the same second in tav-list --track gives the same values.
        const double now = std::floor(clock.Now(real));
        const double day = UtcDayNumber(now);
        PassBoard board(*model, slots);
        const std::vector<SatelliteNow> satellites =
            SatellitesAt(*model, chosen, board.At(day), day, frequencies);
        const OnceContext context{static_cast<long long>(now), qth, options.altitudeM,
                                  options.maxAgeDays};
        const std::string text = options.format == OnceFormat::Json ? OnceJson(context, satellites)
                                                                    : OnceText(context, satellites);
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "tav-track: cannot write to standard output\n");
            return kExitFailure;
        }
        return EXIT_SUCCESS;
    }

    // The station writes each command it sends here; opened before the screen
    // starts, so that a log that cannot be written is said at once.
    std::unique_ptr<CommandLog> log;
    if (!options.logFile.empty()) {
        std::string problem;
        log = CommandLog::Open(options.logFile, &problem);
        if (!log) {
            std::fprintf(stderr, "tav-track: %s\n", problem.c_str());
            return kExitFailure;
        }
    }
    StationSetup stationSetup;
    stationSetup.options = options.station;
    stationSetup.rateHz = options.rateHz;
    stationSetup.downlinkMHz = options.downlinkMHz;
    stationSetup.uplinkMHz = options.uplinkMHz;
    stationSetup.inverting = options.inverting;
    stationSetup.model = model.get();
    stationSetup.clock = clock;
    stationSetup.log = log.get();
    StationControl station(stationSetup);
    std::unique_ptr<PassAlarms> alarms;
    if (options.bell || !options.onAos.empty() || !options.onLos.empty()) {
        alarms =
            std::make_unique<PassAlarms>(AlarmSetup{options.bell, options.onAos, options.onLos});
    }
    LiveSetup setup;
    setup.model = model.get();
    setup.table = &chosen;
    setup.slots = slots;
    setup.clock = clock;
    setup.rateHz = options.rateHz;
    setup.station = &station;
    setup.alarms = alarms.get();
    ScreenInput& screen = setup.screen;
    screen.local = LocalScale(options, program.settings);
    screen.qth = qth;
    screen.altitudeM = options.altitudeM;
    screen.elementText =
        DescribeSets(options.elementFile, chosen, slots, UtcDayNumber(clock.Now(real)));
    screen.maxAgeDays = options.maxAgeDays;
    screen.elementsStale =
        AnySetStale(chosen, slots, UtcDayNumber(clock.Now(real)), options.maxAgeDays);
    screen.frequencies = frequencies;
    screen.attribute = static_cast<std::uint8_t>((program.settings.backgroundColour & 7) * 16 +
                                                 (program.settings.foregroundColour & 15));
    return RunLive(setup);
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
    tav::ExitOnOutOfMemory("tav-track");
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tav::TrackParse parse = tav::ParseTrackOptions(args);
    if (!parse.ok) return tav::UsageError(parse.error);
    if (parse.options.help || parse.options.version) {
        std::fputs(parse.options.help ? tav::TrackUsage() : "tav-track " TAV_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : tav::kExitFailure;
    }
    if (parse.options.station.listModels) {
        tav::WriteHamlibModels(std::cout);
        std::cout.flush();
        return std::cout ? EXIT_SUCCESS : tav::kExitFailure;
    }
    tav::HeadlessPlatform platform;
    tav::Program program(platform);
    try {
        return tav::RunTrack(program, parse.options);
    } catch (const tav::Failure& failure) {
        std::fprintf(stderr, "%s%s\n", tav::FailureMessage(failure.code),
                     tav::VisibleText(program.currentFile).c_str());
        return tav::kExitFailure;
    } catch (const tav::ProgramEnd& end) {
        if (!end.farewell.empty()) std::fprintf(stderr, "%s\n", end.farewell.c_str());
        return tav::kExitFailure;
    }
}
