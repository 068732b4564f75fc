#pragma once
// The passes of many sets searched, described and written as one pipeline on
// the pool. The window is cut into stretches; while one stretch is written the
// next ones are searched and described, and a set slow in one stretch holds up
// only the writing, never the other sets' search of the stretches after it. The
// passes reach the writer in AOS order with ties in the order of sets, the same
// for any size of pool, and only a few stretches' passes are held at once.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/WorkPool.h"
#include "events/PassStream.h"
#include "events/SearchStats.h"
#include "export/PassReport.h"

namespace tav {

struct DescribedWindow;

// The place of a pass (a window above a mask) that has none in its stretch's order.
inline constexpr std::size_t kNoPlace = std::numeric_limits<std::size_t>::max();

// What describe made of one pass: its facts and its text, or no facts for a pass left out.
struct DescribedPass {
    std::optional<PassFacts> facts;
    std::string body;
    // The pass's stretch (from 0, in window order) and its place in the stretch's AOS order.
    std::size_t stretch = 0, place = 0;
    std::string plot;  // the page's sky plot, where one was drawn ahead of the writing
    // With a horizon mask: the pass's windows above it, each described as a pass is (the pass
    // itself then has no facts).
    std::vector<DescribedWindow> windows;
};

struct DescribedWindow {
    PrecisePass window;
    DescribedPass described;
};

struct StretchSteps {
    // On any thread, for one pass at a time.
    std::function<void(const PrecisePass&, DescribedPass&)> describe;
    // One stretch at a time, in window order (on any thread, never two at once): the stretch's
    // passes and what describe made of each. False ends the run there.
    std::function<bool(const std::vector<const PrecisePass*>&, std::vector<DescribedPass>&)> put;
    // Optional, on any thread: what describe does for the pass at a place (from 0) of a stretch
    // (from 0) beyond its facts, in passes of a quarter hour (a sky plot drawn with it, say), so
    // that the stretch's describing is still shared out evenly.
    std::function<double(const PrecisePass&, std::size_t stretch, std::size_t place)> weight;
};

// The passes StreamPrecisePassStretches gives, described and put a stretch at a time; a stretch
// without passes is not put. The sets' notes (in the order of sets) are added to *notes once the
// whole window is put; *stats, when given, gets the sets, passes and evaluations, the search's
// time (until its last stretch is searched) and the output's (the rest). False when put
// refused a stretch; no task of the run is running when it returns.
bool RunStretchPipeline(const std::vector<SearchSet>& sets, const OrbitModelKind& model,
                        const Observer& observer, double startUtc, double endUtc, WorkPool& pool,
                        const AosGate& gate, const StretchSteps& steps,
                        std::vector<SetNote>* notes = nullptr, SearchStats* stats = nullptr);

}  // namespace tav
