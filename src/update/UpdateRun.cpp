#include "update/UpdateRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "elements/ByteCursor.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "update/Fetch.h"
#include "update/FileWords.h"
#include "update/FolderLock.h"
#include "update/Interrupt.h"
#include "update/SafeReplace.h"
#include "update/ShortName.h"
#include "update/Sources.h"
#include "update/UpdateSource.h"
#include "update/UpdateState.h"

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
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
    FileError(err, "standard output", ErrnoInWords(errno));
    return false;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A --dir that is not there yet is made, with the folders above it.
bool MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && IsFolder(path);
}

// The data folder the chooser lists: ZEVIRI.SQF's data path, resolved like the
// DOS names TAV opens, or --dir.
std::optional<std::string> FindDataFolder(const UpdateOptions& options, std::string& why) {
    if (options.dir) {
        if (!IsFolder(*options.dir) && !MakeFolder(*options.dir)) {
            why = "--dir " + EchoedValue(*options.dir) + ": not a folder";
            return std::nullopt;
        }
        return *options.dir;
    }
    std::string settingsPath;
    try {
        settingsPath = ResolveDosPath(kSettingsFile, true);
    } catch (const Failure&) {
        why =
            std::string("no ") + kSettingsFile + " in this folder: give the data folder with --dir";
        return std::nullopt;
    }
    std::string text;
    const std::string problem = ReadWholeFile(settingsPath, text);
    // The file's eight lines, as TAV needs them; the data path is the third.
    ByteCursor lines(text);
    std::vector<std::string> read;
    while (problem.empty() && read.size() < 8 && !lines.AtEnd()) read.push_back(lines.ReadLine());
    if (!problem.empty()) {
        why = std::string(kSettingsFile) + " cannot be read (" + problem + ")";
        return std::nullopt;
    }
    if (read.size() < 8) {
        why = std::string(kSettingsFile) + " cannot be read (failure " +
              std::to_string(static_cast<int>(FailureCode::InputPastEnd)) + ")";
        return std::nullopt;
    }
    const std::string dataPath = ReadSettingsText(read[2]);
    try {
        return ResolveDosDirectory(dataPath);
    } catch (const Failure&) {
        why = "the data path \"" + dataPath + "\" of " + kSettingsFile + " names no folder here";
        return std::nullopt;
    }
}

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
    if (extra != nullptr) return extra->sources;
    std::vector<Source> chosen;
    std::set<std::string> files;
    for (const Source& source : table) {
        if (files.count(source.file) == 0 && FilePresent(folder, source.file)) {
            chosen.push_back(source);
            files.insert(source.file);
        }
    }
    for (const auto& [file, entry] : state) {
        if (entry.url.empty() || files.count(file) > 0 || !FilePresent(folder, file)) continue;
        if (!IsFetchableUrl(entry.url) || !ShortElementFileName(file)) continue;
        chosen.push_back(Source{entry.url, entry.url, file});
        files.insert(file);
    }
    if (chosen.empty()) chosen.push_back(*FindSource(table, "amateur"));
    return chosen;
}

int ListSources(const std::vector<Source>& table, std::FILE* out, std::FILE* err) {
    for (const Source& source : table) {
        std::fprintf(out, "%-10s %-12s  %s\n", VisibleText(source.name).c_str(),
                     VisibleText(source.file).c_str(), VisibleText(source.url).c_str());
    }
    return FlushedOut(out, err) ? 0 : kUpdateExitFailed;
}

// Two sources for one file would overwrite each other (clash says so); the
// same one twice is fetched once.
std::vector<Source> WithoutRepeats(const std::vector<Source>& chosen, std::string& clash) {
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
        failed = failed || result.outcome == UpdateOutcome::Failed;
        stale = stale || result.stale;
    }
    if (StopRequested()) EndByStopSignal();
    return failed ? kUpdateExitFailed : stale ? kUpdateExitStale : 0;
}

}  // namespace

int RunUpdate(const UpdateOptions& options, std::FILE* out, std::FILE* err) {
    std::vector<Source> table = BuiltInSources();
    std::optional<SourcesFile> extra;
    if (options.sourcesFile) {
        std::string text;
        if (const std::string problem = ReadWholeFile(*options.sourcesFile, text);
            !problem.empty()) {
            return FileError(err, *options.sourcesFile, problem);
        }
        extra = ParseSourcesText(text);
        if (!extra->error.empty()) {
            return UsageError(
                err, "--sources " + EchoedValue(*options.sourcesFile) + ": " + extra->error);
        }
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
    const std::optional<std::string> folder = FindDataFolder(options, why);
    if (!folder) return UsageError(err, why);

    InitFetching();
    InstallStopHandlers();
    const FetchLimits limits = LimitsFromEnvironment();
    const FolderLock lock(*folder, limits.lockWaitMs);
    if (!lock.Held()) return FileError(err, *folder, "another run of tav-update is busy with it");
    UpdateState state = LoadState(*folder);
    if (options.sources.empty()) {
        chosen = DefaultSelection(table, extra ? &*extra : nullptr, *folder, state);
    }
    std::string clash;
    const std::vector<Source> unique = WithoutRepeats(chosen, clash);
    if (!clash.empty()) return UsageError(err, clash);

    std::vector<std::string> files;
    for (const Source& source : unique) files.push_back(source.file);
    for (const auto& [file, entry] : state) files.push_back(file);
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
    return FlushedOut(out, err) ? status : kUpdateExitFailed;
}

}  // namespace tav
