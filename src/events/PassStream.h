#pragma once
// The precise passes of many sets as they come, in AOS order: a catalogue of
// thousands of sets searched on every core with the memory of a few hours'
// passes.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/WorkPool.h"
#include "events/SearchStats.h"
#include "events/SetPassSearch.h"

namespace tav {

struct SearchSet {
    const ElementSet* set = nullptr;     // predictable; it outlives the search
    int slot = 0;                        // what the passes carry
    const Observer* observer = nullptr;  // seen from here; none: from the search's observer
};

// One set's search handed out a stretch of the window at a time.
class StretchSearch {
public:
    explicit StretchSearch(const SearchSet& entry) : entry_(&entry) {}
    // Appends to into the passes whose AOS comes before limit; the search is made (on the
    // calling thread) at the first call.
    void Advance(const OrbitModelKind& model, const Observer& observer, double startUtc,
                 double endUtc, double limit, const AosGate& gate, std::vector<PrecisePass>& into);
    // None before the first Advance.
    const SetPassSearch* Search() const { return search_ ? &*search_ : nullptr; }
    // Counts the set and its evaluations into stats, once it has been searched.
    void AddCosts(SearchStats& stats) const;

private:
    const SearchSet* entry_;
    std::optional<SetPassSearch> search_;
    std::optional<PrecisePass> pending_;  // found, its AOS past the stretch
    bool done_ = false;
};

// Every set of the table, slot by slot; every set of a whole file, numbered
// from 1 in its order as the table's slots are. The sets must outlive the result.
std::vector<SearchSet> TableSets(const SatelliteTable& table);
std::vector<SearchSet> SetsOf(const std::vector<ElementSet>& sets);
// The set of each slot the entries carry, for finding a pass's set.
std::vector<const ElementSet*> SetsBySlot(const std::vector<SearchSet>& sets);

// Hands every pass of the sets over [startUtc, endUtc], on the model from the observer, to take,
// ordered by AOS with ties in the order of sets: the passes each SetPassSearch gives, whatever the
// pool's size. take returns false to end the search there. The window is searched in stretches,
// each on the whole pool, and only one stretch's passes are held; stretchDays 0 chooses their
// length from the number of sets.
void StreamPrecisePasses(const std::vector<SearchSet>& sets, const OrbitModelKind& model,
                         const Observer& observer, double startUtc, double endUtc, WorkPool& pool,
                         const std::function<bool(const PrecisePass&)>& take,
                         double stretchDays = 0.0);
// The same passes handed on a stretch at a time, in the same order, so that
// the taker can work on a stretch on the pool too; the gate, if any, spares
// each set's search the passes it does not want. The sets' notes (left out, or
// ending early) are added to *notes in the order of sets once the search is
// done; *stats, when given, gets what the search cost.
void StreamPrecisePassStretches(
    const std::vector<SearchSet>& sets, const OrbitModelKind& model, const Observer& observer,
    double startUtc, double endUtc, WorkPool& pool,
    const std::function<bool(const std::vector<const PrecisePass*>&)>& take,
    double stretchDays = 0.0, const AosGate& gate = {}, std::vector<SetNote>* notes = nullptr,
    SearchStats* stats = nullptr);

}  // namespace tav
