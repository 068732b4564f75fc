#include "batch/BatchRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "batch/BatchOutput.h"
#include "batch/RunMagnitudes.h"
#include "batch/RunPlan.h"
#include "batch/RunStations.h"
#include "batch/RunStats.h"
#include "batch/TransmitterPlan.h"
#include "companion/MagnitudeLaws.h"
#include "companion/MapData.h"
#include "companion/StationChoice.h"
#include "core/Flow.h"
#include "core/Settings.h"
#include "core/WorkPool.h"
#include "elements/ElementNotes.h"
#include "elements/ElementParser.h"
#include "elements/ElementPieces.h"
#include "events/PassStream.h"
#include "export/ElementAge.h"
#include "export/ExportContext.h"
#include "listing/FileListing.h"
#include "listing/PassTable.h"
#include "orbit/Calendar.h"
#include "platform/Cp437.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "platform/NumberText.h"
#include "platform/VisibleText.h"
#include "run/PassOutput.h"
#include "run/SetChoice.h"
#include "run/SharedRun.h"
#include "run/TrackOutput.h"

namespace tav {

int UsageError(const std::string& why) {
    std::fprintf(stderr, "tav-list: %s\n%s", why.c_str(), BatchUsageHint());
    return kExitUsage;
}

int FileFailure(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "%s\n", FileError(file, what).c_str());
    return kExitFailure;
}

int OutputFailure(const BatchOutput& output) {
    return FileFailure(output.Name(), ErrnoPhrase(output.Error()));
}

namespace {

// What a failure thrown anywhere in the run needs: the file it names, which
// the text listing keeps once there is one.
struct BatchState {
    std::string currentFile = kSettingsFile;
    std::unique_ptr<FileListingRun> listing;

    const std::string& FailedFile() const { return listing ? listing->CurrentFile() : currentFile; }
};

// The listing goes to an unlinked temporary file first, through the channel
// the interactive listing uses, and is then copied to the output: the bytes
// are those of the file destination, and the output is a Linux path. The
// spool's descriptor, or -1 (said on stderr) when none can be made.
int OpenSpool(FileListingRun& listing) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tav-list.XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        FileFailure(path, FailurePhrase(FailureCode::PermissionDenied));
        return -1;
    }
    listing.OpenOutput(path);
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
        // A control byte a name brought along is shown, not obeyed; the rows' CR LF stay.
        std::string chunk =
            VisibleText(std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                        TextBytes::Cp437, "\r\n");
        if (utf8) chunk = Cp437TextToUtf8(chunk);
        if (!output.Write(chunk)) return Copied::OutputFailed;
    }
}

int RunTextListing(FileListingRun& listing, const BatchOptions& options, const RunPlan& plan,
                   const TransmitterPlan& radios, BatchOutput& output) {
    const PassFilter& filter = options.filter;
    // On the heap: the search holds a record for every slot of the table.
    const auto run = std::make_unique<ListingScan>();
    if (!filter.Empty() || options.mode) {
        // Only rows go: the maximum elevation and AOS minute as the row shows them decide.
        run->keepRow = [&listing, &filter, &options, &radios](int slot, const PassRecord& pass) {
            const ElementSet& set = listing.Table().slots[static_cast<std::size_t>(slot)];
            return radios.Keeps(options, set) &&
                   PassSelected(filter, set, static_cast<double>(RoundedWhole(pass.maxElevation)),
                                MinuteOfDay(pass.aosTime));
        };
    }
    const int spool = OpenSpool(listing);
    if (spool < 0) return kExitFailure;
    const double duration = options.days + options.hours / 24.0;
    if (!listing.Write(*run, DialogStart(plan.start), duration)) {
        ::close(spool);
        std::fprintf(stderr, "tav-list: the listing stopped early\n");
        return kExitFailure;
    }
    const Copied copied = CopySpool(spool, output, plan.utf8);
    ::close(spool);
    if (copied == Copied::SpoolFailed) {
        return FileFailure(listing.CurrentFile(), FailurePhrase(FailureCode::DeviceIoError));
    }
    if (copied == Copied::OutputFailed || !output.Close()) return OutputFailure(output);
    return EXIT_SUCCESS;
}

// sets: every set of the file, which the options then choose from.
int RunPrecise(const BatchOptions& options, const RunPlan& plan, const TransmitterPlan& radios,
               const std::vector<SearchSet>& sets, const RunMagnitudes& magnitudes,
               BatchOutput& output, RunTimes times, WorkPool& pool) {
    const auto started = std::chrono::steady_clock::now();
    ExportRequest request;
    request.format = options.format;
    request.filter = options.filter;
    request.stampUnixSeconds = static_cast<long long>(std::time(nullptr));
    request.maxAgeDays = options.maxAgeDays;
    request.plots = options.plots;
    request.context.utf8 = plan.utf8Precise;
    ExportContext& context = request.context;
    context.startUtc = plan.startUtc;
    context.endUtc = plan.endUtc;
    context.elementFile = options.elementFile;
    context.scale = plan.scale;
    context.localColumns = options.timeZone.has_value();
    context.model = options.model;
    // The place is the settings' (which a station's takes over) and the height the station's
    // or --altitude's.
    context.observer = ObserverAt(plan.settings.qth, options.altitudeM);
    if (!plan.stations.empty()) {
        const Station& station = plan.stations.front();
        context.observer.heightM = station.altitudeM;
        context.stationName = station.name;
        context.locator = station.locator;
        context.horizon = station.Horizon(0.0);
    }
    if (SeveralStations(options) && !options.shared)
        context.stations = RunStationsOf(plan.stations);
    if (radios.InUse()) context.radios = &radios.radios;
    context.visibility = RunWorksVisibilityOut(options);
    if (magnitudes.table) context.magnitudes = MagnitudeLawsOf(magnitudes.table);
    request.maxMagnitude = options.maxMagnitude;
    context.visibilityOptions.twilightDeg = options.twilightDeg.value_or(nauticalTwilightDeg);
    // --visible --min-elevation 10 is visible above 10; without --visible the filters only
    // choose passes, and each pass says the same as without them.
    context.visibilityOptions.minElevationDeg =
        options.visibleOnly ? options.filter.minElevation.value_or(0.0) : 0.0;
    request.visibleOnly = options.visibleOnly;
    context.alarmMinutes = options.alarmMinutes;
    std::optional<Coastlines> coastlines;
    if (options.map) {
        std::string why;
        coastlines = LoadMapData(why);
        if (!coastlines) {
            std::fprintf(stderr, "tav-list: %s\n", why.c_str());
            return kExitFailure;
        }
        request.map = &*coastlines;
    }
    DescribeElements(context, sets);
    const OutputSink sink = [&output](std::string_view bytes) { return output.Write(bytes); };
    bool written = true;
    std::vector<std::string> notes;
    request.notes = &notes;
    SearchStats stats;
    if (options.stats) request.stats = &stats;
    if (options.trackPattern) {
        request.trackPattern = *options.trackPattern;
        request.stepSeconds = options.stepSeconds;
        request.trackPasses = options.trackPasses;
        request.frequencyMHz = options.frequencyMHz;
        const TrackOutput track = StreamPassTrackOutput(
            ChosenSets(sets, options.filter, request.trackPattern), request, pool, sink);
        written = track.written;
        std::fputs(track.unplotted.c_str(), stderr);
    } else if (options.shared) {
        written = StreamSharedOutput(ChosenSets(sets, options.filter), request,
                                     RunStationsOf(plan.stations), pool, sink);
    } else {
        written = StreamPrecisePassOutput(ChosenSets(sets, options.filter), request, pool, sink);
    }
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    if (!written || !output.Close()) return OutputFailure(output);
    if (options.stats) {
        times.totalSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const int stations = static_cast<int>(context.stations.size());
        std::fputs(RunStatsText(stats, times, stations).c_str(), stderr);
    }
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

// The host path of a file the DOS-name layer finds, or "" when it finds none.
std::string HostPath(const std::string& dosName) {
    try {
        return ResolveDosPath(dosName, true);
    } catch (const Failure&) {
        return "";
    }
}

// Every set of the element file into parsed; sets are those the run chooses
// from: all of them, or for the text listing the table's 300 (said on stderr
// when the file holds more). An exit status when the file cannot be read.
int ReadSets(BatchState& state, Platform& platform, const BatchOptions& options,
             const RunPlan& plan, const std::string& elementPath, WorkPool& pool,
             ParsedElements& parsed, std::vector<SearchSet>& sets) {
    const std::string& file = options.elementFile;
    const std::string problem =
        elementPath.empty() ? ErrnoPhrase(ENOENT) : ElementFileProblem(elementPath);
    if (!problem.empty()) return FileFailure(file, problem);
    std::string bytes;
    const std::string unread = ReadElementBytes(elementPath, bytes);
    if (!unread.empty()) return FileFailure(file, unread);
    parsed = ParseElementsOn(bytes, pool, kEverySet, true);
    bytes = std::string();
    // A file of records that all failed to read holds no set either.
    if (parsed.format == ElementFormat::None || parsed.sets.empty()) {
        return FileFailure(file, "no valid element set");
    }
    if (const std::string note = ChecksumNote(parsed); !note.empty()) {
        std::fprintf(stderr, "%s\n", FileError(file, note).c_str());
    }
    for (const std::string& note : UnpredictableNotes(parsed)) {
        std::fprintf(stderr, "tav-list: %s\n", note.c_str());
    }
    // The text listing keeps the interactive table's 300 slots; the precise
    // outputs take every set of the file.
    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    sets = SetsOf(parsed.sets);
    if (text) {
        state.listing = std::make_unique<FileListingRun>(platform, plan.settings);
        if (!state.listing->ReadElements(file)) {
            return FileFailure(file, "no valid element set");
        }
        if (parsed.sets.size() > static_cast<std::size_t>(kMaxSatellites)) {
            std::fprintf(stderr, "%s\n",
                         FileError(file, std::to_string(parsed.sets.size()) +
                                             " sets, the listing holds the first " +
                                             std::to_string(kMaxSatellites))
                             .c_str());
        }
        sets = TableSets(state.listing->Table());
    }
    return 0;
}

int Run(BatchState& state, Platform& platform, const BatchOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    RunPlan plan;
    const StationChoice chosen = ChooseStations(options.stationsFile, options.stations);
    if (!chosen.error.empty()) {
        std::fprintf(stderr, "tav-list: %s\n", VisibleText(chosen.error).c_str());
        return kExitFailure;
    }
    plan.stations = chosen.stations;
    if (options.shared && plan.stations.size() < 2) {
        return UsageError("--shared needs two stations; the stations file gives one");
    }
    if (const std::string why = PrepareRun(platform.Files(), options, plan); !why.empty()) {
        return UsageError(why);
    }

    const std::string& file = options.elementFile;
    state.currentFile = file;
    const std::string elementPath = HostPath(file);
    // Made before the file is read: the file is read on it too.
    WorkPool pool(options.jobs > 0 ? options.jobs : MachineCores());
    ParsedElements parsed;
    std::vector<SearchSet> sets;
    if (const int status =
            ReadSets(state, platform, options, plan, elementPath, pool, parsed, sets);
        status != 0) {
        return status;
    }
    const double readSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    if (!options.filter.satellites.empty() || options.trackPattern) {
        if (ChosenSets(sets, options.filter, options.trackPattern.value_or("")).empty()) {
            return FileFailure(file, "no satellite matches " + PatternList(options));
        }
    }
    TransmitterPlan radios;
    if (const int status = LoadTransmitterPlan(options, plan.settings, radios); status != 0) {
        return status;
    }
    if (options.mode) {
        std::erase_if(sets,
                      [&](const SearchSet& entry) { return !radios.Keeps(options, *entry.set); });
        if (ChosenSets(sets, options.filter, options.trackPattern.value_or("")).empty()) {
            return FileFailure(file, "no satellite chosen has a live " + Echoed(*options.mode) +
                                         " transmitter in " + radios.path);
        }
    }

    if (const std::string why = StationSearchesProblem(options, sets, plan.stations);
        !why.empty()) {
        std::fprintf(stderr, "tav-list: %s\n", why.c_str());
        return kExitFailure;
    }

    // Before the output is made: a magnitudes file that fails leaves no empty output behind.
    const RunMagnitudes magnitudes = ReadRunMagnitudes(options, plan);
    if (!magnitudes.failure.empty()) {
        std::fprintf(stderr, "%s\n", magnitudes.failure.c_str());
        return kExitFailure;
    }

    std::vector<std::string> inputs{elementPath};
    if (SettingsFilePresent()) inputs.push_back(HostPath(kSettingsFile));
    if (!magnitudes.hostPath.empty()) inputs.push_back(magnitudes.hostPath);
    if (radios.InUse()) inputs.push_back(radios.path);
    BatchOutput output;
    const BatchOutput::Opened opened = output.Open(options.outputFile, inputs);
    if (opened == BatchOutput::Opened::IsAnInput) {
        return UsageError(Echoed(output.Name()) + " is a file the run reads; choose another -o");
    }
    if (opened == BatchOutput::Opened::Failed) return OutputFailure(output);

    const auto warning = ElementAgeWarning(sets, options.filter, plan.startUtc, options.maxAgeDays,
                                           options.trackPattern.value_or(""));
    if (warning) std::fprintf(stderr, "%s\n", warning->c_str());

    if (text) return RunTextListing(*state.listing, options, plan, radios, output);
    RunTimes times;
    times.readSeconds = readSeconds;
    times.totalSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int status = RunPrecise(options, plan, radios, sets, magnitudes, output, times, pool);
    ReleaseOn(pool, parsed.sets);
    return status;
}

}  // namespace

int RunBatch(const BatchOptions& options) {
    HeadlessPlatform platform;
    BatchState state;
    try {
        return Run(state, platform, options);
    } catch (const Failure& failure) {
        return FileFailure(state.FailedFile(), FailurePhrase(failure.code));
    } catch (const ProgramEnd& end) {
        if (!end.farewell.empty()) std::fprintf(stderr, "%s\n", end.farewell.c_str());
        return kExitFailure;
    }
}

}  // namespace tav
