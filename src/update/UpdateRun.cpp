/*
 * Carries one run from parsed options to an exit status. The source table is the built-in list
 * plus, when one is found, a sources file; a list request is answered from that table alone.
 * Otherwise the arguments become sources, the data folder is found and locked, and its state is
 * loaded. The chosen sources, freed of repeats, then go in turn to UpdateSource, which works on
 * that one shared state. Usage mistakes that need no look at the state are told before the folder
 * is locked.
 */
#include "update/UpdateRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "update/DataFolder.h"
#include "update/Fetch.h"
#include "update/FileWords.h"
#include "update/FolderLock.h"
#include "update/Interrupt.h"
#include "update/SafeReplace.h"
#include "update/ShortName.h"
#include "update/Sources.h"
#include "update/UpdateSource.h"
#include "update/UpdateState.h"
#include "update/UserConfig.h"

namespace tav {

namespace {

int UsageError(std::FILE* err, const std::string& why) {
    std::fprintf(err, "tav-update: %s\n", VisibleText(why).c_str());
    return kUpdateExitUsage;
}

// A file error: one line naming the file, status 1.
int FileError(std::FILE* err, const std::string& file, const std::string& what) {
    std::fprintf(err, "tav-update: %s\n", VisibleText(EchoedValue(file) + ": " + what).c_str());
    return kUpdateExitFailed;
}

// The report lines are the run's result: output that cannot be written is a failure.
bool FlushedOut(std::FILE* out, std::FILE* err) {
    // fflush tells of text still in the buffer, ferror of an earlier write that failed even if
    // this flush succeeds.
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
    FileError(err, "standard output", ErrnoPhrase(errno));
    return false;
}

// Presence is asked by resolving the name: a Failure from ResolveDosPath counts as absent,
// whatever its cause.
bool FilePresent(const std::string& folder, const std::string& file) {
    try {
        ResolveDosPath(folder + "/" + file, true);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// With no --source: every source of a --sources file; else the sources whose
// files are already in the folder (built in, or fetched before from a URL);
// else the amateur group.
std::vector<Source> DefaultSelection(const std::vector<Source>& table, const SourcesFile* extra,
                                     const std::string& folder, const UpdateState& state) {
    // This also holds for the file found in the configuration folder. The data folder is not
    // looked at, so files not there yet are fetched too.
    if (extra != nullptr) return extra->sources;
    std::vector<Source> chosen;
    std::set<std::string> files;
    for (const Source& source : table) {
        // The first table entry for a file wins. Taking a second one with another URL would make
        // WithoutRepeats report a clash the user never asked for.
        if (files.count(source.file) == 0 && FilePresent(folder, source.file)) {
            chosen.push_back(source);
            files.insert(source.file);
        }
    }
    for (const auto& [file, entry] : state) {
        if (entry.url.empty() || files.count(file) > 0 || !FilePresent(folder, file)) continue;
        // Both values were read back from a text file, so they are checked again before they serve
        // as an address and a file name.
        if (!IsFetchableUrl(entry.url) || !ShortElementFileName(file)) continue;
        // The URL doubles as the name, which makes a failure message show it once instead of
        // twice.
        chosen.push_back(Source{entry.url, entry.url, file, entry.kind});
        files.insert(file);
    }
    // The lookup's result is dereferenced directly, so the built-in table must keep an entry
    // called "amateur".
    if (chosen.empty()) chosen.push_back(*FindSource(table, "amateur"));
    return chosen;
}

int ListSources(const std::vector<Source>& table, std::FILE* out, std::FILE* err) {
    for (const Source& source : table) {
        const std::string kind = source.kind == BodyKind::Elements
                                     ? ""
                                     : std::string("  (") + BodyKindWord(source.kind) + ")";
        // The widths are minimums: 12 holds a full 8.3 name (8 + 1 + 3), and a longer value shifts
        // the rest of its line instead of being cut.
        std::fprintf(out, "%-10s %-12s  %s%s\n", VisibleText(source.name).c_str(),
                     VisibleText(source.file).c_str(), VisibleText(source.url).c_str(),
                     kind.c_str());
    }
    return FlushedOut(out, err) ? 0 : kUpdateExitFailed;
}

// Two sources for one file would overwrite each other (clash says so); the
// same one twice is fetched once.
std::vector<Source> WithoutRepeats(const std::vector<Source>& chosen, std::string& clash) {
    // Sources are compared by file and URL, not by name. With X from u1 listed twice the first
    // stays; X from u1 and then from u2 sets clash and returns nothing. An empty result can also
    // come from an empty input, so the caller has to test clash.
    std::vector<Source> unique;
    for (const Source& source : chosen) {
        bool seen = false;
        for (const Source& earlier : unique) {
            if (earlier.file != source.file) continue;
            if (earlier.url != source.url) {
                clash = earlier.name + " and " + source.name + " both write " + source.file;
                return {};
            }
            seen = true;
        }
        if (!seen) unique.push_back(source);
    }
    return unique;
}

// Every source in turn; 1 when any failed, else 3 when a file is stale.
int UpdateAll(const std::vector<Source>& sources, const SourceRun& run, UpdateState& state) {
    bool failed = false;
    bool stale = false;
    for (const Source& source : sources) {
        if (StopRequested()) EndByStopSignal();
        const SourceResult result = UpdateSource(source, run, state);
        // A failure does not end the loop: the remaining sources still get their turn.
        failed = failed || result.outcome == UpdateOutcome::Failed;
        stale = stale || result.stale;
    }
    // Catches a stop that arrived during the last source, after the loop's own check.
    if (StopRequested()) EndByStopSignal();
    // Failure outranks staleness: one failed and one stale source give 1, not 3.
    return failed ? kUpdateExitFailed : stale ? kUpdateExitStale : 0;
}

}  // namespace

int RunUpdate(const UpdateOptions& options, std::FILE* out, std::FILE* err) {
    std::vector<Source> table = BuiltInSources();
    std::optional<SourcesFile> extra;
    const std::string configFolder = UserConfigFolder();
    // Without --sources, the one in the configuration folder stands in for it,
    // so that a plain run from a timer fetches what the user listed there.
    std::optional<std::string> sourcesPath = options.sourcesFile;
    std::string sourcesShown = sourcesPath ? "--sources " + EchoedValue(*sourcesPath) : "";
    // An empty folder name must not get this far, or the path would point into the root folder.
    if (!sourcesPath && !configFolder.empty()) {
        const std::string path = configFolder + "/" + kUserSourcesName;
        struct stat info {};
        // Only its absence passes in silence: one that cannot be looked at is told.
        if (::stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) {
            // A stat error such as EACCES also leads here, so that the read below can report it.
            sourcesPath = path;
            sourcesShown = EchoedValue(path);
        }
    }
    if (sourcesPath) {
        std::string text;
        if (const std::string problem = ReadWholeFile(*sourcesPath, text); !problem.empty()) {
            return FileError(err, *sourcesPath, problem);
        }
        extra = ParseSourcesText(text);
        if (!extra->error.empty()) return UsageError(err, sourcesShown + ": " + extra->error);
        // Added even when sources are named as arguments, so that those can refer to the user's
        // entries and --list shows them.
        table.insert(table.end(), extra->sources.begin(), extra->sources.end());
    }

    if (options.list) return ListSources(table, out, err);

    std::vector<Source> chosen;
    for (const std::string& arg : options.sources) {
        const std::optional<Source> source = SourceForArgument(table, arg);
        if (!source) {
            return UsageError(err, "unknown source " + EchoedValue(arg) + " (--list shows them)");
        }
        chosen.push_back(*source);
    }

    std::string why;
    const std::optional<std::string> folder = FindDataFolder(options.dir, configFolder, why);
    if (!folder) return UsageError(err, why);

    InitFetching();
    InstallStopHandlers();
    const FetchLimits limits = LimitsFromEnvironment();
    // The lock lives until the function returns and so covers every update. The state is loaded
    // only after it, or a run that just finished could have its changes overwritten with older
    // ones.
    const FolderLock lock(*folder, limits.lockWaitMs);
    if (!lock.Held()) return FileError(err, *folder, "another run of tav-update is busy with it");
    UpdateState state = LoadState(*folder);
    if (options.sources.empty()) {
        chosen = DefaultSelection(table, extra ? &*extra : nullptr, *folder, state);
    }
    std::string clash;
    const std::vector<Source> unique = WithoutRepeats(chosen, clash);
    if (!clash.empty()) return UsageError(err, clash);

    std::map<std::string, BodyKind> files;
    for (const auto& [file, entry] : state) files[file] = entry.kind;
    // The chosen sources come second so that their kind replaces a remembered one. Files known
    // only from the state stay in the map, so RemoveLeftovers hears of them as well.
    for (const Source& source : unique) files[source.file] = source.kind;
    RemoveLeftovers(*folder, files);

    SourceRun run;
    run.folder = *folder;
    run.force = options.force;
    run.quiet = options.quiet;
    run.maxAgeDays = options.maxAgeDays;
    run.limits = limits;
    run.out = out;
    run.err = err;
    const int status = UpdateAll(unique, run, state);
    // Output that cannot be written turns even a 0 or a 3 into 1.
    return FlushedOut(out, err) ? status : kUpdateExitFailed;
}

}  // namespace tav
