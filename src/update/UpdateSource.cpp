#include "update/UpdateSource.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "update/BodyCheck.h"
#include "update/FileWords.h"
#include "update/Interrupt.h"
#include "update/SafeReplace.h"

namespace tav {

namespace {

// The settings file may never be a target, under any name.
constexpr const char* kSettingsName = "ZEVIRI.SQF";

struct PresentFile {
    std::string hostPath;
    bool exists = false;
    std::time_t modified = 0;
    std::optional<BodyCheck> figures;  // set when the file is there and was read
    std::string bytes;
    std::string unread;  // why the file could not be read, "" when it was
};

PresentFile LookAtFile(const std::string& hostPath, BodyKind kind) {
    PresentFile file;
    file.hostPath = hostPath;
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return file;
    file.exists = true;
    file.modified = info.st_mtime;
    // The same cap as a download: a huge file put there by mistake is
    // replaced (its backup keeps it), never taken into memory.
    file.unread = ReadWholeFile(hostPath, file.bytes, kMaxBodyBytes);
    if (file.unread.empty()) file.figures = CheckBody(kind, file.bytes);
    return file;
}

std::time_t ModifiedTime(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 ? info.st_mtime : 0;
}

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string text = real;
    std::free(real);
    return text;
}

// What is wrong with writing at hostPath, "" when nothing: a link (hard or
// symbolic) to the settings file, or a symbolic link that leads out of the folder.
std::string TargetProblem(const std::string& folder, const std::string& hostPath) {
    struct stat link {};
    if (::lstat(hostPath.c_str(), &link) != 0) return "";
    struct stat target {};
    if (::stat(hostPath.c_str(), &target) == 0) {
        for (const std::string& settings :
             {folder + "/" + kSettingsName, std::string(kSettingsName)}) {
            try {
                if (SameFile(target, ResolveDosPath(settings, true))) {
                    return "refused: the file is the settings file " + std::string(kSettingsName);
                }
            } catch (const Failure&) {
            }
        }
    }
    if (S_ISLNK(link.st_mode)) {
        const std::string real = RealPath(hostPath);
        const std::size_t slash = real.rfind('/');
        if (real.empty() || real.substr(0, slash == 0 ? 1 : slash) != RealPath(folder)) {
            return "refused: the file is a link that leads out of the data folder";
        }
    }
    return "";
}

class Reporter {
public:
    Reporter(const Source& source, const SourceRun& run) : source(source), run(run) {}

    UpdateOutcome Line(UpdateOutcome outcome, const PresentFile& file, std::string note) {
        if (!file.unread.empty() && outcome != UpdateOutcome::Updated) {
            note = file.unread + (note.empty() ? "" : "; " + note);
        }
        const double now = DayNumberNow();
        // Old sets are still taken (they are all there may be), but said to be
        // old; the other kinds carry no epochs.
        if (outcome != UpdateOutcome::Failed && file.figures &&
            file.figures->kind == BodyKind::Elements && file.figures->predictable > 0 &&
            run.maxAgeDays > 0.0 && now - file.figures->newestEpoch > run.maxAgeDays) {
            stale = true;
            note = "stale" + (note.empty() ? "" : "; " + note);
            std::fprintf(
                run.err, "tav-update: %s: stale: its newest set is %.1f days old (--max-age %g)\n",
                VisibleText(source.file).c_str(), now - file.figures->newestEpoch, run.maxAgeDays);
            std::fflush(run.err);
        }
        if (!run.quiet) {
            const BodyCheck* figures = file.figures ? &*file.figures : nullptr;
            const std::string line =
                ReportLine(source.file, outcome, figures, now, note, file.exists);
            std::fprintf(run.out, "%s\n", VisibleText(line).c_str());
            std::fflush(run.out);
        }
        return outcome;
    }

    UpdateOutcome Failed(const PresentFile& file, const std::string& what) {
        const std::string named =
            source.name == source.url ? source.url : source.name + " (" + source.url + ")";
        const std::string kept = source.file + (file.exists ? " left as it was" : " not written");
        // The URL, the server's words and the names in a body are outside text.
        std::fprintf(run.err, "tav-update: %s\n",
                     VisibleText(named + ": " + what + "; " + kept).c_str());
        std::fflush(run.err);
        return Line(UpdateOutcome::Failed, file, file.exists ? "old file kept" : "");
    }

    bool Stale() const { return stale; }

private:
    const Source& source;
    const SourceRun& run;
    bool stale = false;
};

// Saves the state; a state that cannot be written costs only the next
// conditional request, but it is still a failure to write in the folder.
bool SaveStateTelling(const SourceRun& run, const UpdateState& state) {
    try {
        const StopSignalsHeld held;
        SaveState(run.folder, state);
        return true;
    } catch (const Failure& failure) {
        std::fprintf(run.err, "tav-update: %s/%s: cannot be saved: %s\n",
                     VisibleText(run.folder).c_str(), kStateFileName,
                     FailureInWords(failure.code).c_str());
        return false;
    }
}

// What one source's update starts from, and what to ask the server.
struct Decision {
    PresentFile file;
    bool ourFile = false;  // the file is the one tav-update wrote from this URL
    FileState next;        // the state line the answer updates
    std::string waitNote;  // set when the two-hour rule says not to ask yet
    FetchRequest request;
};

Decision Decide(const Source& source, const SourceRun& run, const UpdateState& state,
                const std::string& hostPath, std::time_t now) {
    Decision decision;
    decision.file = LookAtFile(hostPath, source.kind);
    const PresentFile& file = decision.file;
    const auto it = state.find(source.file);
    const bool known = it != state.end();
    // What the state says holds only for the address it came from: a source
    // whose URL changed is a new source.
    const bool sameAddress = known && it->second.url == source.url;
    decision.ourFile = file.exists && sameAddress && it->second.fileTime == file.modified;
    decision.next = decision.ourFile ? it->second : FileState{};
    decision.next.url = source.url;
    decision.next.kind = source.kind;
    decision.next.checkedAt = now;

    // The rule spares servers; a file:// mirror is read as often as asked.
    const bool fromServer = ::strncasecmp(source.url.c_str(), "file://", 7) != 0;
    std::time_t lastContact = 0;
    if (sameAddress) {
        lastContact = it->second.checkedAt;
        if (decision.ourFile) lastContact = std::max(lastContact, file.modified);
    } else if (!known && file.exists) {
        lastContact = file.modified;  // a file put there by hand or an older run
    }
    if (!run.force && fromServer && lastContact > 0 && now >= lastContact &&
        now - lastContact < kMinFetchInterval) {
        decision.waitNote = "less than two hours since the last fetch; --force fetches it";
    }

    decision.request.url = source.url;
    decision.request.limits = run.limits;
    decision.request.stop = StopFlag();
    // Validators only for the very file they describe, and never with --force.
    if (decision.ourFile && !run.force) {
        const FileState& mine = it->second;
        decision.request.modifiedSince = mine.lastModified > 0 ? mine.lastModified : file.modified;
        decision.request.etag = mine.etag;
    }
    return decision;
}

// "far fewer sets" when a body brings less than half of what the file had.
std::string ShrinkNote(const PresentFile& file, const BodyCheck& check) {
    const int before = file.figures ? BodyEntries(*file.figures) : 0;
    if (before < 2 || BodyEntries(check) * 2 >= before) return "";
    const char* what = check.kind == BodyKind::Elements ? "sets" : "entries";
    return std::string("far fewer ") + what + " than the " + std::to_string(before) +
           " of the old file";
}

class Applier {
public:
    Applier(const Source& source, const SourceRun& run, UpdateState& state, Decision& decision,
            Reporter& report)
        : source(source), run(run), state(state), decision(decision), report(report) {}

    UpdateOutcome Apply(const FetchResult& fetched) {
        PresentFile& file = decision.file;
        // A server that answered with an error or a page of its own (a block
        // notice is one) counts as asked: retrying at once would only make it worse.
        const bool answered = fetched.status >= 100 || fetched.outcome == FetchOutcome::Body;
        if (fetched.outcome == FetchOutcome::Failed) return Refused(answered, fetched.error);
        if (fetched.outcome == FetchOutcome::NotModified) {
            if (!file.exists) return report.Failed(file, "\"not modified\" for a file not there");
            decision.next.fileTime = file.modified;
            return Finish(UpdateOutcome::Unchanged, "");
        }
        const BodyCheck check = CheckBody(source.kind, fetched.body);
        if (!check.accepted) return Refused(answered, "refused: " + check.problem);

        if (!check.checksumNote.empty()) {
            std::fprintf(run.err, "tav-update: %s\n",
                         VisibleText(source.file + ": " + check.checksumNote).c_str());
        }
        decision.next.etag = fetched.etag;
        decision.next.lastModified = fetched.lastModified;
        const bool same = file.exists && fetched.body == file.bytes;
        // An identical body changes nothing: the backup stays the real previous version.
        if (!same) {
            try {
                const StopSignalsHeld held;
                ReplaceKeepingBackup(file.hostPath, fetched.body);
            } catch (const Failure& failure) {
                return report.Failed(file, FailureInWords(failure.code));
            }
        }
        const std::string note = same ? "" : ShrinkNote(file, check);
        decision.next.fileTime = ModifiedTime(file.hostPath);
        file.figures = check;
        file.exists = true;
        return Finish(same ? UpdateOutcome::Unchanged : UpdateOutcome::Updated, note);
    }

private:
    UpdateOutcome Refused(bool answered, const std::string& what) {
        if (answered) {
            state[source.file] = decision.next;
            SaveStateTelling(run, state);
        }
        return report.Failed(decision.file, what);
    }

    UpdateOutcome Finish(UpdateOutcome outcome, const std::string& note) {
        state[source.file] = decision.next;
        const bool saved = SaveStateTelling(run, state);
        report.Line(outcome, decision.file, note);
        return saved ? outcome : UpdateOutcome::Failed;
    }

    const Source& source;
    const SourceRun& run;
    UpdateState& state;
    Decision& decision;
    Reporter& report;
};

UpdateOutcome UpdateWith(Reporter& report, const Source& source, const SourceRun& run,
                         UpdateState& state) {
    std::string hostPath;
    try {
        hostPath = ResolveDosPath(run.folder + "/" + source.file, false);
    } catch (const Failure& failure) {
        return report.Failed(PresentFile{}, FailureInWords(failure.code));
    }
    // Checked before the file is even read: a link may lead anywhere.
    if (const std::string problem = TargetProblem(run.folder, hostPath); !problem.empty()) {
        return report.Failed(PresentFile{}, problem);
    }
    Decision decision = Decide(source, run, state, hostPath, std::time(nullptr));
    if (!decision.waitNote.empty()) {
        return report.Line(UpdateOutcome::Unchanged, decision.file, decision.waitNote);
    }
    // A folder that cannot take the file is told before any download.
    try {
        const StopSignalsHeld held;
        ProbeWritable(hostPath);
    } catch (const Failure& failure) {
        return report.Failed(decision.file, FailureInWords(failure.code));
    }
    const FetchResult fetched = Fetch(decision.request);
    if (fetched.outcome == FetchOutcome::Stopped) EndByStopSignal();
    return Applier(source, run, state, decision, report).Apply(fetched);
}

}  // namespace

SourceResult UpdateSource(const Source& source, const SourceRun& run, UpdateState& state) {
    Reporter report(source, run);
    const UpdateOutcome outcome = UpdateWith(report, source, run, state);
    return SourceResult{outcome, report.Stale()};
}

}  // namespace tav
