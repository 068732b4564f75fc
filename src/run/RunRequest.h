#pragma once
// What one precise run of tav-list is asked for: the format, the filters, the context the
// writers print, and where its notes and figures go.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/PassStream.h"
#include "export/ExportContext.h"
#include "export/OutputFormat.h"
#include "export/PassFilters.h"
#include "map/Coastlines.h"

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
    int plots = 100;           // the html page's sky plots at most; 0: every pass's
    bool visibleOnly = false;  // only passes with a visible part (context.visibility on)
    // --map: svg is the world map (with a track, the tracked passes on it) and html holds it.
    const Coastlines* map = nullptr;
    // Only passes whose brightest magnitude is at most this (context.visibility on); a pass
    // without a magnitude is left out.
    std::optional<double> maxMagnitude;
    // Lines for stderr: each set the model refuses or that fails inside the window, once.
    std::vector<std::string>* notes = nullptr;
    // --stats: what the search and the sky cost.
    SearchStats* stats = nullptr;
};

// Takes the next bytes of the output; false when they could not be written,
// which ends the run there.
using OutputSink = std::function<bool(std::string_view)>;

}  // namespace tav
