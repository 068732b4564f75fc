#pragma once
// The one line tav-update prints for each source.

#include <string>

#include "update/BodyCheck.h"

namespace tav {

enum class UpdateOutcome { Updated, Unchanged, Failed };

// "AMATEUR.TXT  updated    82 sets read, 82 predictable, newest epoch 0.4 days
// old, oldest 3.1 days old": the figures are those of the file as it is now
// (for a failure, the old file kept; "no file" when there is none, "not read"
// for a file there whose figures are unknown); for a transmitter list or
// magnitudes "412 transmitters read, for 180 satellites". nowDay is
// the present as a UTC DayNumber; a note, when given, follows in parentheses.
std::string ReportLine(const std::string& file, UpdateOutcome outcome, const BodyCheck* figures,
                       double nowDay, const std::string& note = "", bool fileThere = false);

// The present as a UTC DayNumber (days since 1 January 1978 00:00).
double DayNumberNow();

}  // namespace tav
