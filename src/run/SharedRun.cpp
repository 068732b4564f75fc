/*
 * Finds when a set is above the horizon of all stations at once and writes those windows. Each set
 * is one task on the pool: its passes are searched from every station, cut by that station's mask
 * and intersected. Filtering, notes and sorting then run on the calling thread in the order of the
 * chosen sets, so the result does not depend on which task ended first.
 */
#include "run/SharedRun.h"

#include <algorithm>
#include <limits>

#include "core/CivilCalendar.h"
#include "events/MaskedWindows.h"
#include "events/SetPassSearch.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"

namespace tav {

std::vector<SharedWindow> SharedWindowsOfSet(const ExportContext& context,
                                             const std::vector<RunStation>& stations,
                                             const SearchSet& entry, std::vector<SetNote>* notes) {
    std::vector<std::vector<PrecisePass>> windows(stations.size());
    std::vector<LookFunction> looks;
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const RunStation& station = stations[s];
        const Observer observer = ObserverOf(station);
        // The search gets a model of its own, while this look function is kept beyond the loop:
        // looks[s] and windows[s] belong to the same station, and SharedWindowsOf needs both for
        // all stations.
        looks.push_back(LookOf(context.model->Make(*entry.set, observer)));
        SetPassSearch search(context.model->Make(*entry.set, observer), entry.slot,
                             DayNumber{context.startUtc}, DayNumber{context.endUtc});
        while (const std::optional<PrecisePass> pass = search.Next()) {
            for (PrecisePass& w : MaskedWindows(*pass, looks.back(), station.horizon)) {
                windows[s].push_back(std::move(w));
            }
        }
        // The set's troubles are the same from every station: said once.
        if (s == 0 && notes) *notes = search.Notes();
        // Windows of passes close together can come out of order.
        std::stable_sort(windows[s].begin(), windows[s].end(),
                         [](const PrecisePass& a, const PrecisePass& b) { return a.aos < b.aos; });
    }
    std::vector<SharedWindow> shared = SharedWindowsOf(windows, looks, entry.slot);
    // Passes up at the window's edges are searched whole; the windows they share beyond the
    // edges belong to the listings before and after this one.
    std::erase_if(shared, [&](const SharedWindow& w) {
        // A window that ends exactly at startUtc is dropped, while one that starts exactly at
        // endUtc is kept. One that merely crosses an edge stays, with its full length.
        return !(w.end > context.startUtc) || w.start > context.endUtc;
    });
    return shared;
}

namespace {

// Judges a window by its worst station: with highest elevations of 40 and 25 degrees the filter
// sees 25, so a minimum of 30 leaves the window out. The time of day is the start's wall clock
// minute, cut down to a whole one: 05:30:59 is second 19859 and minute 330.
bool Kept(const ExportRequest& request, const ElementSet& set, const SharedWindow& window) {
    double lowest = std::numeric_limits<double>::infinity();
    for (const StationLooks& l : window.stations) lowest = std::min(lowest, l.maxElevation);
    const long long wall = request.context.scale.ToWallClock(UnixSeconds(window.start));
    return PassSelected(request.filter, set, lowest, static_cast<int>(SecondOfDay(wall) / 60));
}

}  // namespace

bool StreamSharedOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                        const std::vector<RunStation>& stations, WorkPool& pool,
                        const OutputSink& sink) {
    const ExportContext& context = request.context;
    // Both vectors get their full size before the tasks start, and task i writes only element i,
    // so no lock is needed.
    std::vector<std::vector<SharedWindow>> ofSet(chosen.size());
    std::vector<std::vector<SetNote>> notes(chosen.size());
    pool.ForEach(chosen.size(), [&](std::size_t i) {
        ofSet[i] = SharedWindowsOfSet(context, stations, chosen[i], &notes[i]);
    });
    std::vector<SharedFacts> windows;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const ElementSet& set = *chosen[i].set;
        for (SharedWindow& window : ofSet[i]) {
            // Filtering touches the windows alone: a set with none left still has its notes
            // reported below.
            if (!Kept(request, set, window)) continue;
            windows.push_back({TextToUtf8(set.satName), set.satName, set.catalogNumber, window});
        }
        if (!request.notes) continue;
        for (const SetNote& note : notes[i]) {
            const std::string name = "tav-list: " + VisibleText(TextToUtf8(set.satName)) + ": ";
            request.notes->push_back(name + std::string(context.model->Name()) +
                                     (note.atEpoch ? " cannot use this set (" : " gives out (") +
                                     note.reason + ")");
        }
    }
    // Windows were added set by set, so a stable sort by start leaves equal starts in the sets'
    // order.
    std::stable_sort(
        windows.begin(), windows.end(),
        [](const SharedFacts& a, const SharedFacts& b) { return a.window.start < b.window.start; });
    // The text goes to the sink in a single call, also when no window was kept.
    return sink(WriteShared(request.format, context, stations, windows, request.stampUnixSeconds));
}

}  // namespace tav
