#pragma once
// The file destination of "Create Lists" without its dialog: one path for
// tav-list, the listing benchmark and the tests, so each writes the bytes the
// interactive run writes to a file.

#include <memory>
#include <string>

#include "core/ElementSet.h"
#include "core/Settings.h"
#include "listing/ListingRun.h"
#include "listing/PassTable.h"

namespace tav {

class Platform;
struct Program;

// Reads elementFile into the table as the chooser does (the AMSAT keys set
// first). False when the file holds neither format.
bool ReadListingElements(Program& program, const std::string& elementFile);

// Runs the listing over the window to channel 2, which the caller has opened,
// and closes the channel; run keeps the search's figures and may bring a row
// filter. False when the run ended anywhere but at the window's end.
bool WriteFileListing(Program& program, ListingScan& run, const StartChoice& start,
                      double durationDays);

// The text listing of a run that has no program of its own: the program it
// needs, built over platform from the settings, as the interactive program
// starts with them.
class FileListingRun {
public:
    FileListingRun(Platform& platform, const Settings& settings);
    ~FileListingRun();
    FileListingRun(const FileListingRun&) = delete;
    FileListingRun& operator=(const FileListingRun&) = delete;

    // ReadListingElements, elementFile named by a failure from here on.
    bool ReadElements(const std::string& elementFile);
    const SatelliteTable& Table() const;
    // Channel 2 on path, which a failure then names.
    void OpenOutput(const std::string& path);
    // WriteFileListing to the channel OpenOutput opened.
    bool Write(ListingScan& run, const StartChoice& start, double durationDays);
    // The file a failure names.
    const std::string& CurrentFile() const;

private:
    std::unique_ptr<Program> program_;
};

}  // namespace tav
