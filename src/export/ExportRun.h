#pragma once
// tav-list's precise outputs from a loaded table: the passes of the window
// found, filtered and written in the chosen format as they come, or the pass
// tracks; the search runs on a pool of threads and the bytes are the same for
// any size of pool.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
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

// The predictable sets the filter's satellites (and a track's pattern, when
// not empty) choose, in the table's order: the only sets searched.
std::vector<SearchSet> ChosenSets(const SatelliteTable& table, const PassFilter& filter,
                                  const std::string& trackPattern = "");
// The same choice among sets of any number.
std::vector<SearchSet> ChosenSets(const std::vector<SearchSet>& sets, const PassFilter& filter,
                                  const std::string& trackPattern = "");

// The passes of the chosen sets in AOS order, written as they are found;
// false when the sink refused bytes.
bool StreamPrecisePassOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink);
bool StreamPrecisePassOutput(const SatelliteTable& table, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink);
// The same, whole, on one thread. table and track are text in the context's
// encoding; csv, json, ics, svg and html UTF-8.
std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request);

struct TrackOutput {
    int satellites = 0;   // that match the pattern and the filter
    bool written = true;  // false: the sink refused bytes
    std::string text;     // PassTrackOutput only
    // svg: the satellites that got no plot, a line each for standard error
    // (the text track lists them after its rows).
    std::string unplotted;
};
// The tracks of each chosen set in table order, each set searched only as far
// as its own passes need; then a line for each set without a pass.
TrackOutput StreamPassTrackOutput(const SatelliteTable& table, const ExportRequest& request,
                                  WorkPool& pool, const OutputSink& sink);
// The same for sets already chosen (ChosenSets with the track's pattern), of any number.
TrackOutput StreamPassTrackOutput(const std::vector<SearchSet>& chosen,
                                  const ExportRequest& request, WorkPool& pool,
                                  const OutputSink& sink);
TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request);

}  // namespace tav
