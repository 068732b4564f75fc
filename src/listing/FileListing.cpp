/*
 * Runs a pass listing to channel 2 without a dialog, in a Program the caller has or in one that
 * FileListingRun builds and owns. The order of calls matters: ReadElements comes first, then
 * OpenOutput, then Write. Write closes the channel, so another listing needs OpenOutput again.
 */
#include "listing/FileListing.h"

#include "core/Flow.h"
#include "core/Program.h"
#include "elements/ElementFileReader.h"

namespace tav {

bool ReadListingElements(Program& program, const std::string& elementFile) {
    program.elementFileName = elementFile;
    return ReadElementFile(program, elementFile);
}

bool WriteFileListing(Program& program, ListingScan& run, const StartChoice& start,
                      double durationDays) {
    program.outputDevice = OutputDevice::PrinterOrFile;
    bool atWindowEnd = false;
    try {
        StartListing(program, run, start, durationDays);
    } catch (const ReEnter& reEnter) {
        // A file listing ends at the title screen once the window is over.
        atWindowEnd = reEnter.entry == Entry::TitleScreen;
    }
    program.Files().Close(2);
    return atWindowEnd;
}

FileListingRun::FileListingRun(Platform& platform, const Settings& settings)
    : program_(std::make_unique<Program>(platform)) {
    program_->settings = settings;
    program_->activeQth = settings.qth;
    ApplyTimeModeAtStartup(*program_);
}

// Defined here because unique_ptr needs the complete Program to delete it, and the header only
// declares that type.
FileListingRun::~FileListingRun() = default;

bool FileListingRun::ReadElements(const std::string& elementFile) {
    // Set before the read, so a failure halfway already finds the right name.
    program_->currentFile = elementFile;
    return ReadListingElements(*program_, elementFile);
}

const SatelliteTable& FileListingRun::Table() const { return program_->table; }

void FileListingRun::OpenOutput(const std::string& path) {
    program_->currentFile = path;
    program_->Files().OpenOutput(2, path);
}

bool FileListingRun::Write(ListingScan& run, const StartChoice& start, double durationDays) {
    return WriteFileListing(*program_, run, start, durationDays);
}

const std::string& FileListingRun::CurrentFile() const { return program_->currentFile; }

}  // namespace tav
