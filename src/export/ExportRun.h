#pragma once
// tav-list's precise outputs from a loaded table: the passes of the window
// found, filtered and written in the chosen format, or the pass tracks.

#include <optional>
#include <string>
#include <vector>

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
    // Lines for stderr: each set SGP4 refuses or that fails inside the window, once.
    std::vector<std::string>* notes = nullptr;
};

// table and track are code page 437 text, csv, json and ics UTF-8.
std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request);

struct TrackOutput {
    int satellites = 0;  // that match the pattern and the filter
    std::string text;
};
TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request);

}  // namespace tav
