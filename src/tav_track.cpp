// tav-track: follows the passes of the chosen satellites live on a full
// terminal screen, or prints their state once (--once) for scripts. The
// settings, the element file and the options are read here; what follows is
// plain computation on the table in src/track/.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "companion/ElementFile.h"
#include "companion/LocalTime.h"
#include "companion/MagnitudeLaws.h"
#include "companion/Magnitudes.h"
#include "companion/MapData.h"
#include "companion/StationChoice.h"
#include "companion/Transmitters.h"
#include "core/Settings.h"
#include "core/TimeScale.h"
#include "elements/ElementNotes.h"
#include "elements/ElementParser.h"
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
#include "track/TransmitterBook.h"

namespace tav {
namespace {

// Scripts can tell a run that failed (1) from a command line that was wrong (2).
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-track: %s\n%s", why.c_str(), TrackUsageHint());
    return kExitUsage;
}

// The transmitter file named, else TRANSMIT.JSN in the data folder when
// there is one; nothing without either. False when the file named is no list.
bool LoadTransmitters(const TrackOptions& options, std::optional<TransmitterList>& list) {
    const std::string path =
        options.transmitterFile.empty() ? FindTransmitterFile("") : options.transmitterFile;
    if (path.empty()) return true;
    TransmitterList read = ReadTransmitterFile(path);
    if (!read.problem.empty()) {
        std::fprintf(stderr, "tav-track: %s: %s\n", path.c_str(), read.problem.c_str());
        return false;
    }
    if (read.skipped > 0)
        std::fprintf(stderr, "tav-track: %s: %d unusable record%s skipped\n", path.c_str(),
                     read.skipped, read.skipped == 1 ? "" : "s");
    list = std::move(read);
    return true;
}

// The magnitudes file named, else SATMAG.TXT in the settings' data folder when there is one;
// no law without either. False when the file named cannot be read.
bool LoadMagnitudes(const TrackOptions& options, const Settings& settings, bool settingsRead,
                    MagnitudeLawOf& laws) {
    std::string path = options.magnitudeFile;
    if (path.empty() && settingsRead) {
        try {
            path = FindMagnitudeFile(ResolveDosDirectory(settings.dataPath));
        } catch (const Failure&) {
            path.clear();  // a data folder that is not here has no magnitudes
        }
    }
    if (path.empty()) return true;
    MagnitudeTable table = ReadMagnitudeFile(path);
    if (!table.problem.empty()) {
        std::fprintf(stderr, "tav-track: %s: %s\n", VisibleText(path).c_str(),
                     table.problem.c_str());
        return false;
    }
    if (table.skipped > 0)
        std::fprintf(stderr,
                     "tav-track: %s: %d line%s skipped (no catalogue number and magnitude)\n",
                     VisibleText(path).c_str(), table.skipped, table.skipped == 1 ? "" : "s");
    laws = MagnitudeLawsOf(std::make_shared<const MagnitudeTable>(std::move(table)));
    return true;
}

// currentFile: the file a failure names, set as each file is taken up.
int RunTrack(Channels& files, std::string& currentFile, TrackOptions options) {
    HorizonMask mask;     // flat at 0 without a station's
    std::string locator;  // the station's as written; "" to work it out
    if (!options.stationName.empty()) {
        const StationChoice chosen = ChooseStations(options.stationsFile, {options.stationName});
        if (!chosen.error.empty()) {
            std::fprintf(stderr, "tav-track: %s\n", VisibleText(chosen.error).c_str());
            return kExitFailure;
        }
        // Through the settings' single precision, as a place typed with --qth; a model
        // without height (the listing's) stands the station on the ground, as it computes it.
        const double height =
            options.model->TakesHeight() ? chosen.stations.front().altitudeM : 0.0;
        options.observer = ObserverAt(StationQth(chosen.stations.front()), height);
        options.located = true;
        mask = chosen.stations.front().Horizon(0.0);
        locator = chosen.stations.front().locator;
    }
    const bool settingsRead = SettingsFilePresent();
    Settings settings;
    if (settingsRead) {
        currentFile = kSettingsFile;
        settings = ReadSettingsFile(files, settings);
    } else if (!options.located) {
        return UsageError("without ZEVIRI.SQF, --qth, --locator or --station is required");
    }
    if (!options.located) options.observer = ObserverAt(settings.qth, options.observer.heightM);
    const Observer& observer = options.observer;

    // Every set of the file: a catalogue is tracked whole, not its first 300.
    currentFile = options.elementFile;
    std::string bytes;
    const std::string unread = ReadElementBytes(ResolveDosPath(options.elementFile, true), bytes);
    if (!unread.empty()) {
        std::fprintf(stderr, "tav-track: %s: %s\n", VisibleText(options.elementFile).c_str(),
                     unread.c_str());
        return kExitFailure;
    }
    const ParsedElements parsed = ParseElementBytes(bytes);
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
    const std::unique_ptr<TrackModel> model =
        MakeTrackModel(chosen, *options.model, observer, mask);

    const UtcInstant real = RealNow();
    TrackClock clock;
    if (options.at || options.speed > 1)
        clock = TrackClock(real, options.at.value_or(real), options.speed);
    Frequencies frequencies{options.downlinkMHz, options.uplinkMHz, options.inverting};
    std::optional<TransmitterList> transmitters;
    if (!LoadTransmitters(options, transmitters)) return kExitFailure;
    if (!transmitters && options.station.radio && !options.downlinkMHz && !options.uplinkMHz) {
        std::fprintf(stderr, "tav-track: a radio needs --downlink, --uplink or --transmitters\n");
        return kExitFailure;
    }
    // With a file, --downlink and --uplink take the place of its transmitters
    // for a single satellite, and serve the others only where it has none.
    std::optional<TransmitterBook> book;
    // --tone without a file goes with --downlink and --uplink.
    if (transmitters || options.toneHz)
        book.emplace(transmitters ? transmitters->transmitters : std::vector<Transmitter>{},
                     frequencies, !transmitters || slots.size() == 1, options.toneHz);
    const Frequencies shown = book ? Frequencies{} : frequencies;

    if (options.once) {
        // One whole second, so that the same second in tav-list --track gives the same values.
        const UtcInstant now = StartOfSecond(clock.Now(real));
        PassBoard board(*model, slots);
        std::vector<SatelliteNow> satellites =
            SatellitesAt(*model, chosen, board.At(now), now, shown);
        if (book)
            for (SatelliteNow& s : satellites) book->Describe(s);
        const OnceContext context{now, observer, options.maxAgeDays};
        const std::string text = options.format == OnceFormat::Json ? OnceJson(context, satellites)
                                                                    : OnceText(context, satellites);
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "tav-track: cannot write to standard output\n");
            return kExitFailure;
        }
        return EXIT_SUCCESS;
    }

    // A rotator that answers now is asked its range before anything is steered.
    if (const std::string why = RefusedRotatorLimits(options.station); !why.empty())
        return UsageError(why);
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
    // --tz over ZEVIRI.SQF over the system's zone, as tav-list lists.
    const TimeScale local = LocalTimeScale(options.timeZone, settingsRead ? &settings : nullptr);
    stationSetup.local = local;
    stationSetup.mask = mask;
    StationControl station(stationSetup);
    MagnitudeLawOf magnitudes;
    if (!LoadMagnitudes(options, settings, settingsRead, magnitudes)) return kExitFailure;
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
    setup.book = book ? &*book : nullptr;
    setup.alarms = alarms.get();
    setup.magnitudes = magnitudes;
    ScreenInput& screen = setup.screen;
    // The map is drawn without shores when their file is missing or bad: said once, here and
    // under the map.
    std::string mapProblem;
    const std::optional<Coastlines> coastlines = LoadMapData(mapProblem);
    if (!coastlines) {
        std::fprintf(stderr, "tav-track: %s\n", mapProblem.c_str());
        screen.mapNote = mapProblem;
    }
    screen.coastlines = coastlines ? &*coastlines : nullptr;
    screen.local = local;
    screen.observer = observer;
    screen.locator = locator;
    screen.elementText = DescribeSets(options.elementFile, chosen, slots, clock.Now(real));
    screen.maxAgeDays = options.maxAgeDays;
    screen.elementsStale = AnySetStale(chosen, slots, clock.Now(real), options.maxAgeDays);
    screen.frequencies = shown;
    screen.attribute = static_cast<std::uint8_t>((settings.backgroundColour & 7) * 16 +
                                                 (settings.foregroundColour & 15));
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
    std::string currentFile;
    try {
        return tav::RunTrack(platform.Files(), currentFile, parse.options);
    } catch (const tav::Failure& failure) {
        std::fprintf(stderr, "%s%s\n", tav::FailureMessage(failure.code),
                     tav::VisibleText(currentFile).c_str());
        return tav::kExitFailure;
    }
}
