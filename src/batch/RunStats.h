#pragma once
// --stats: what a precise run cost, printed to standard error after its output.

#include <cstdio>
#include <string>

#include "events/SearchStats.h"

namespace tav {

struct RunTimes {
    double readSeconds = 0.0;   // the element file and the run's other inputs
    double totalSeconds = 0.0;  // from the start to the last byte written
};

// The lines --stats prints: the sets and passes, the evaluations per pass by phase, the time
// of each stage, and last "evaluations per pass: N" for the whole run (visibility included).
// stations: how many a run lists, whose searches of one set each count as a set.
std::string RunStatsText(const SearchStats& stats, const RunTimes& times, int stations = 1);

}  // namespace tav
