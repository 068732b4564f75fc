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

}  // namespace tav
