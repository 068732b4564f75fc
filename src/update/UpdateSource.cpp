#include "update/UpdateSource.h"

#include <strings.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "update/BodyCheck.h"
#include "update/Interrupt.h"
#include "update/SafeReplace.h"

namespace tav {

namespace {

struct PresentFile {
    std::string hostPath;
    bool exists = false;
    std::time_t modified = 0;
    std::optional<BodyCheck> figures;  // set when the file is there
    std::string bytes;
};

PresentFile LookAtFile(const std::string& hostPath) {
    PresentFile file;
    file.hostPath = hostPath;
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return file;
    file.exists = true;
    file.modified = info.st_mtime;
    std::ifstream in(hostPath, std::ios::binary);
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    file.figures = CheckElementBody(file.bytes);
    return file;
}

std::time_t ModifiedTime(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 ? info.st_mtime : 0;
}

class Reporter {
public:
    Reporter(const Source& source, const SourceRun& run) : source(source), run(run) {}

    UpdateOutcome Line(UpdateOutcome outcome, const PresentFile& file, const std::string& note) {
        if (!run.quiet) {
            const BodyCheck* figures = file.figures ? &*file.figures : nullptr;
            std::fprintf(run.out, "%s\n",
                         ReportLine(source.file, outcome, figures, DayNumberNow(), note).c_str());
            std::fflush(run.out);
        }
        return outcome;
    }

    UpdateOutcome Failed(const PresentFile& file, const std::string& what) {
        const std::string named =
            source.name == source.url ? source.url : source.name + " (" + source.url + ")";
        std::fprintf(run.err, "tav-update: %s: %s; %s\n", named.c_str(), what.c_str(),
                     file.exists ? (source.file + " left as it was").c_str()
                                 : (source.file + " not written").c_str());
        std::fflush(run.err);
        return Line(UpdateOutcome::Failed, file, file.exists ? "old file kept" : "");
    }

private:
    const Source& source;
    const SourceRun& run;
};

// Saves the state; a state that cannot be written costs only the next
// conditional request, but it is still a failure to write in the folder.
bool SaveStateTelling(const SourceRun& run, const UpdateState& state) {
    try {
        const StopSignalsHeld held;
        SaveState(run.folder, state);
        return true;
    } catch (const Failure& failure) {
        std::fprintf(run.err, "tav-update: %s cannot be saved: %s\n", kStateFileName,
                     FailureInWords(failure.code).c_str());
        return false;
    }
}

}  // namespace

UpdateOutcome UpdateSource(const Source& source, const SourceRun& run, UpdateState& state) {
    Reporter report(source, run);
    std::string hostPath;
    try {
        hostPath = ResolveDosPath(run.folder + "/" + source.file, false);
    } catch (const Failure& failure) {
        return report.Failed(PresentFile{}, FailureInWords(failure.code));
    }
    PresentFile file = LookAtFile(hostPath);
    const std::time_t now = std::time(nullptr);
    FileState known;
    bool haveKnown = false;
    if (const auto it = state.find(source.file); it != state.end()) {
        known = it->second;
        haveKnown = true;
    }
    // The validators describe the file only while it is the one tav-update wrote,
    // and only for the address it came from: asked of another address (a source
    // whose URL changed) they could answer "unchanged" for a file never fetched there.
    const bool otherAddress = haveKnown && known.url != source.url;
    const bool ourFile =
        file.exists && haveKnown && !otherAddress && known.fileTime == file.modified;

    // The rule spares servers; a file:// mirror is read as often as asked.
    const bool fromServer = ::strncasecmp(source.url.c_str(), "file://", 7) != 0;
    if (file.exists && !run.force && fromServer) {
        const std::time_t lastContact =
            ourFile ? std::max(known.checkedAt, file.modified) : file.modified;
        if (now >= lastContact && now - lastContact < kMinFetchInterval) {
            return report.Line(UpdateOutcome::Unchanged, file,
                               "less than two hours since the last fetch; --force fetches it");
        }
    }

    // A folder that cannot take the file is told before any download.
    try {
        const StopSignalsHeld held;
        ProbeWritable(hostPath);
    } catch (const Failure& failure) {
        return report.Failed(file, FailureInWords(failure.code));
    }

    FetchRequest request;
    request.url = source.url;
    request.limits = run.limits;
    request.stop = StopFlag();
    if (file.exists && !otherAddress) {
        request.modifiedSince =
            ourFile && known.lastModified > 0 ? known.lastModified : file.modified;
        if (ourFile) request.etag = known.etag;
    }
    const FetchResult fetched = Fetch(request);
    if (fetched.outcome == FetchOutcome::Stopped) EndByStopSignal();
    FileState next = ourFile ? known : FileState{};
    next.url = source.url;
    next.checkedAt = now;
    // A server that answered with an error or a page of its own (a block
    // notice is one) counts as asked: retrying at once would only make it worse.
    auto answeredButFailed = [&](const std::string& what) {
        if (ourFile && (fetched.status >= 100 || fetched.outcome == FetchOutcome::Body)) {
            state[source.file] = next;
            SaveStateTelling(run, state);
        }
        return report.Failed(file, what);
    };
    if (fetched.outcome == FetchOutcome::Failed) return answeredButFailed(fetched.error);

    if (fetched.outcome == FetchOutcome::NotModified) {
        if (!file.exists) return report.Failed(file, "\"not modified\" for a file not there");
        next.fileTime = file.modified;
        state[source.file] = next;
        const bool saved = SaveStateTelling(run, state);
        report.Line(UpdateOutcome::Unchanged, file, "");
        return saved ? UpdateOutcome::Unchanged : UpdateOutcome::Failed;
    }

    const BodyCheck check = CheckElementBody(fetched.body);
    if (!check.accepted) return answeredButFailed("refused: " + check.problem);

    next.etag = fetched.etag;
    next.lastModified = fetched.lastModified;
    const bool same = file.exists && fetched.body == file.bytes;
    if (!same) {
        try {
            const StopSignalsHeld held;
            ReplaceKeepingBackup(hostPath, fetched.body);
        } catch (const Failure& failure) {
            return report.Failed(file, FailureInWords(failure.code));
        }
    }
    // An identical body changes nothing: the backup stays the real previous version.
    next.fileTime = ModifiedTime(hostPath);
    state[source.file] = next;
    const bool saved = SaveStateTelling(run, state);
    file.figures = check;
    file.exists = true;
    report.Line(same ? UpdateOutcome::Unchanged : UpdateOutcome::Updated, file, "");
    if (!saved) return UpdateOutcome::Failed;
    return same ? UpdateOutcome::Unchanged : UpdateOutcome::Updated;
}

}  // namespace tav
