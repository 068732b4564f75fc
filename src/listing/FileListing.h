#pragma once
// The file destination of "Create Lists" without its dialog: one path for
// tav-list, the listing benchmark and the tests, so each writes the bytes the
// interactive run writes to a file.

#include <string>

#include "listing/ListingRun.h"
#include "listing/PassTable.h"

namespace tav {

struct Program;

// Reads elementFile into the table as the chooser does (the AMSAT keys set
// first). False when the file holds neither format.
bool ReadListingElements(Program& program, const std::string& elementFile);

// Runs the listing over the window to channel 2, which the caller has opened,
// and closes the channel; run keeps the search's figures and may bring a row
// filter. False when the run ended anywhere but at the window's end.
bool WriteFileListing(Program& program, ListingScan& run, const StartChoice& start,
                      double durationDays);

}  // namespace tav
