/*
 * Decides whether a run needs satellite magnitudes and, if so, reads them once into a shared
 * read-only table. An explicitly named file wins over the default one, and finding no file leaves
 * an empty result without an error. A file that fails to read is reported through the failure
 * text, which the caller has to check.
 */
#include "batch/RunMagnitudes.h"

#include <cstdio>

#include "batch/BatchOutput.h"
#include "core/Settings.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"

namespace tav {

namespace {

// SATMAG.TXT in the data folder, or "" when there is no settings file, its folder is not here
// or it holds no such file: the file is optional.
std::string DefaultMagnitudeFile(const RunPlan& plan) {
    if (!SettingsFilePresent()) return "";
    std::string folder;
    try {
        folder = ResolveDosDirectory(plan.settings.dataPath);
    } catch (const Failure&) {
        return "";
    }
    return FindMagnitudeFile(folder);
}

}  // namespace

bool RunWorksVisibilityOut(const BatchOptions& options) {
    return options.model->AlwaysVisibility() || options.visibleOnly ||
           options.twilightDeg.has_value() || options.magnitudesFile.has_value() ||
           options.maxMagnitude.has_value();
}

RunMagnitudes ReadRunMagnitudes(const BatchOptions& options, const RunPlan& plan) {
    RunMagnitudes run;
    const bool text = options.format == OutputFormat::Text && !options.trackPattern;
    // A text listing without a track pattern stops here, even when a magnitude file was named on
    // the command line.
    if (text || !RunWorksVisibilityOut(options)) return run;
    run.hostPath = options.magnitudesFile ? *options.magnitudesFile : DefaultMagnitudeFile(plan);
    if (run.hostPath.empty()) return run;
    MagnitudeTable table = ReadMagnitudeFile(run.hostPath);
    // On failure the table pointer stays null while hostPath is kept, so a null table alone does
    // not tell a failed read from an absent file; failure does.
    if (!table.problem.empty()) {
        run.failure = FileError(run.hostPath, table.problem);
        return run;
    }
    if (table.skipped > 0) {
        const std::string lines = table.skipped == 1 ? " line" : " lines";
        std::fprintf(stderr, "%s\n",
                     FileError(run.hostPath, std::to_string(table.skipped) + lines +
                                                 " skipped (no catalogue number and magnitude)")
                         .c_str());
    }
    // The table is moved, so its skipped count must be read before this point.
    run.table = std::make_shared<const MagnitudeTable>(std::move(table));
    return run;
}

}  // namespace tav
