/*
 * Narrows the first station's windows by each further station's in turn, then looks at every span
 * that is left from every station. The intersection leans on time order and separate spans within
 * each list, and its result keeps both, so it can be fed back in for the next station.
 */
#include "events/SharedWindows.h"

#include <algorithm>

namespace tav {

// Walks both lists once, side by side: {1,4},{5,9} with {3,6} gives {3,4}, moves on in a, then
// gives {5,6}.
std::vector<Span> IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b) {
    std::vector<Span> shared;
    std::size_t i = 0, k = 0;
    while (i < a.size() && k < b.size()) {
        const double start = std::max(a[i].start, b[k].start);
        const double end = std::min(a[i].end, b[k].end);
        // Spans that merely touch share no time and are dropped.
        if (end > start) shared.push_back({start, end});
        // The span that ends first can meet no later span of the other list.
        if (a[i].end < b[k].end) {
            ++i;
        } else {
            // On equal ends only b moves on: its next span starts no earlier than that end, so a's
            // span adds nothing more.
            ++k;
        }
    }
    return shared;
}

namespace {

std::vector<Span> SpansOf(const std::vector<PrecisePass>& windows) {
    std::vector<Span> spans;
    for (const PrecisePass& w : windows) {
        if (w.los > w.aos) spans.push_back({w.aos, w.los});
    }
    return spans;
}

StationLooks LooksIn(const Span& span, const std::vector<PrecisePass>& windows,
                     const LookFunction& look) {
    StationLooks looks;
    looks.start = look(span.start);
    looks.middle = look(0.5 * (span.start + span.end));
    looks.end = look(span.end);
    looks.maxElevation = looks.start.elevation;
    looks.maxAt = span.start;
    if (looks.end.elevation > looks.maxElevation) {
        looks.maxElevation = looks.end.elevation;
        looks.maxAt = span.end;
    }
    // Goes through all the station's windows, as a span does not record which one it came from; a
    // TCA on either end is already covered by the looks above.
    for (const PrecisePass& w : windows) {
        if (w.tca <= span.start || w.tca >= span.end) continue;
        const double elevation = look(w.tca).elevation;
        if (elevation > looks.maxElevation) {
            looks.maxElevation = elevation;
            looks.maxAt = w.tca;
        }
    }
    return looks;
}

}  // namespace

std::vector<SharedWindow> SharedWindowsOf(const std::vector<std::vector<PrecisePass>>& windows,
                                          const std::vector<LookFunction>& looks, int slot) {
    std::vector<SharedWindow> shared;
    // Must come before front(), which needs a non-empty list.
    if (windows.empty() || windows.size() != looks.size()) return shared;
    std::vector<Span> spans = SpansOf(windows.front());
    // With a single station this does not run, and its own windows are the result.
    for (std::size_t s = 1; s < windows.size(); ++s) {
        spans = IntersectSpans(spans, SpansOf(windows[s]));
    }
    for (const Span& span : spans) {
        SharedWindow window;
        window.slot = slot;
        window.start = span.start;
        window.end = span.end;
        window.durationSeconds = (span.end - span.start) * 86400.0;
        for (std::size_t s = 0; s < windows.size(); ++s) {
            window.stations.push_back(LooksIn(span, windows[s], looks[s]));
        }
        shared.push_back(std::move(window));
    }
    return shared;
}

}  // namespace tav
