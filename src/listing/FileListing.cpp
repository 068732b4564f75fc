#include "listing/FileListing.h"

#include "core/Flow.h"
#include "core/Program.h"
#include "elements/ElementFileReader.h"

namespace tav {

bool ReadListingElements(Program& program, const std::string& elementFile) {
    program.currentFile = elementFile;
    program.elementFileName = elementFile;
    SetAmsatKeys(program);
    return ReadElementFile(program);
}

bool WriteFileListing(Program& program, const StartChoice& start, double durationDays) {
    program.outputDevice = 2;
    bool atWindowEnd = false;
    try {
        StartListing(program, start, durationDays);
    } catch (const ReEnter& reEnter) {
        // A file listing ends at the title screen once the window is over.
        atWindowEnd = reEnter.entry == Entry::TitleScreen;
    }
    program.Files().Close(2);
    return atWindowEnd;
}

}  // namespace tav
