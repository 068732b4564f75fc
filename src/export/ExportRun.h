#pragma once
// tav-list's precise outputs from a loaded table: the passes of the window
// found, filtered and written in the chosen format, or the pass tracks.

#include <optional>
#include <string>

#include "core/ElementSet.h"
#include "export/OutputFormat.h"
#include "export/PassFilters.h"
#include "export/PassReport.h"

namespace tav {

struct ExportRequest {
    OutputFormat format = OutputFormat::Table;
    PassFilter filter;
    ExportContext context;
    long long stampUnixSeconds = 0;  // when the run was made (ics DTSTAMP)
    std::string trackPattern;
    int stepSeconds = 10;
    int trackPasses = 1;
    std::optional<double> frequencyMHz;
    double maxAgeDays = 14.0;  // the html page repeats the age warning
};

// table and track are code page 437 text, csv, json, ics, svg and html UTF-8.
std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request);

struct TrackOutput {
    int satellites = 0;  // that match the pattern and the filter
    std::string text;
    // svg: the satellites that got no plot, a line each for standard error
    // (the text track lists them after its rows).
    std::string unplotted;
};
TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request);

}  // namespace tav
