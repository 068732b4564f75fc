/*
 * Runs one resumable search per set and merges their passes into a single stream, one stretch of
 * the window at a time. In each stretch the pool advances the searches to a common limit, then the
 * passes found are sorted together and handed to take. A pass found beyond the limit waits inside
 * its search, so stretches join without gaps or repeats. The pass-by-pass form is a thin wrapper
 * over the stretch form.
 */
#include "events/PassStream.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

namespace tav {

namespace {

// Passes held per stretch, about: the stretch shortens as the sets grow.
constexpr double kPassesPerStretch = 20000.0;
// A low orbit passes some six times a day; the stretch never exceeds a day.
constexpr double kPassesPerSetDay = 6.0;
constexpr double kShortestStretch = 1.0 / 24.0;

double SecondsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

struct SetState {
    StretchSearch search;
    std::vector<PrecisePass> found;  // in the current stretch
};

// The sets searched and their evaluations, into *stats when given.
void AddCosts(const std::vector<SetState>& states, SearchStats* stats) {
    if (stats == nullptr) return;
    for (const SetState& state : states) state.search.AddCosts(*stats);
}

}  // namespace

void StretchSearch::AddCosts(SearchStats& stats) const {
    if (!search_) return;
    ++stats.sets;
    stats.search += search_->Evaluations();
}

// Only the first call's model, observer, window and gate count, since the search is built once;
// later calls just move limit on.
void StretchSearch::Advance(const OrbitModelKind& model, const Observer& observer, double startUtc,
                            double endUtc, double limit, const AosGate& gate,
                            std::vector<PrecisePass>& into) {
    if (!search_) {
        // The search gets the whole window, not the stretch, so a pass that crosses a stretch
        // boundary is still found in one piece.
        search_.emplace(model.Make(*entry_->set, entry_->observer ? *entry_->observer : observer),
                        entry_->slot, DayNumber{startUtc}, DayNumber{endUtc});
        if (gate) search_->SetGate(gate);
    }
    while (!done_) {
        if (!pending_) pending_ = search_->Next();
        if (!pending_) {
            done_ = true;
            break;
        }
        // Relies on passes coming in AOS order: the first one at or past limit ends this call and
        // stays pending, to be looked at first next time. An AOS equal to limit belongs to the
        // next stretch.
        if (pending_->aos >= limit) break;
        into.push_back(*pending_);
        pending_.reset();
    }
}

std::vector<SearchSet> TableSets(const SatelliteTable& table) {
    std::vector<SearchSet> all;
    // Slots count from 1, and the second bound keeps slot below kTableSlots whatever satCount
    // says.
    for (int slot = 1; slot <= table.satCount && slot < kTableSlots; ++slot) {
        all.push_back({&table.slots[static_cast<std::size_t>(slot)], slot});
    }
    return all;
}

std::vector<SearchSet> SetsOf(const std::vector<ElementSet>& sets) {
    std::vector<SearchSet> all;
    all.reserve(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        all.push_back({&sets[i], static_cast<int>(i + 1)});
    }
    return all;
}

std::vector<const ElementSet*> SetsBySlot(const std::vector<SearchSet>& sets) {
    std::vector<const ElementSet*> bySlot;
    for (const SearchSet& entry : sets) {
        // Grows just enough for the slot: a first entry with slot 5 makes six places, with 0 to 4
        // left null. Where two entries share a slot, the later one wins.
        if (entry.slot >= static_cast<int>(bySlot.size())) bySlot.resize(entry.slot + 1);
        bySlot[static_cast<std::size_t>(entry.slot)] = entry.set;
    }
    return bySlot;
}

void StreamPrecisePasses(const std::vector<SearchSet>& sets, const OrbitModelKind& model,
                         const Observer& observer, double startUtc, double endUtc, WorkPool& pool,
                         const std::function<bool(const PrecisePass&)>& take, double stretchDays) {
    StreamPrecisePassStretches(
        sets, model, observer, startUtc, endUtc, pool,
        [&take](const std::vector<const PrecisePass*>& stretch) {
            for (const PrecisePass* pass : stretch) {
                if (!take(*pass)) return false;
            }
            return true;
        },
        stretchDays);
}

void StreamPrecisePassStretches(
    const std::vector<SearchSet>& sets, const OrbitModelKind& model, const Observer& observer,
    double startUtc, double endUtc, WorkPool& pool,
    const std::function<bool(const std::vector<const PrecisePass*>&)>& take, double stretchDays,
    const AosGate& gate, std::vector<SetNote>* notes, SearchStats* stats) {
    // Written as a negation so that a NaN bound also returns here instead of entering the loop.
    if (!(endUtc > startUtc) || sets.empty()) return;
    std::vector<SetState> states;
    states.reserve(sets.size());
    for (const SearchSet& entry : sets) states.push_back({StretchSearch(entry), {}});
    // 10,000 sets give 20000 / 60000, a third of a day; up to 3,333 sets the cap of one day holds,
    // and from 80,000 on the floor of one hour.
    const double stretch =
        stretchDays > 0.0
            ? stretchDays
            : std::clamp(kPassesPerStretch / (kPassesPerSetDay * static_cast<double>(sets.size())),
                         kShortestStretch, 1.0);
    std::vector<std::pair<double, std::pair<std::size_t, std::size_t>>> order;
    std::vector<const PrecisePass*> ordered;
    for (double from = startUtc;; from += stretch) {
        // The last stretch takes what is left, up to the passes that end after the window.
        const double limit =
            from + stretch >= endUtc ? std::numeric_limits<double>::infinity() : from + stretch;
        const auto searching = std::chrono::steady_clock::now();
        // Each task touches only its own state, so the tasks share no results and need no lock
        // between them.
        pool.ForEach(states.size(), [&](std::size_t i) {
            states[i].found.clear();
            states[i].search.Advance(model, observer, startUtc, endUtc, limit, gate,
                                     states[i].found);
        });
        const auto writing = std::chrono::steady_clock::now();
        order.clear();
        for (std::size_t i = 0; i < states.size(); ++i) {
            for (std::size_t k = 0; k < states[i].found.size(); ++k) {
                order.push_back({states[i].found[k].aos, {i, k}});
            }
        }
        // By AOS, then the set's place, then the set's own order: ties keep the sets' order.
        std::sort(order.begin(), order.end());
        ordered.clear();
        for (const auto& entry : order) {
            // These pointers reach into found, which the next stretch clears, so take must copy
            // whatever it keeps.
            ordered.push_back(&states[entry.second.first].found[entry.second.second]);
        }
        if (stats != nullptr) {
            stats->passes += static_cast<long>(ordered.size());
            stats->searchSeconds += std::chrono::duration<double>(writing - searching).count();
        }
        // An empty stretch goes on without calling take.
        const bool goOn = ordered.empty() || take(ordered);
        if (stats != nullptr) stats->outputSeconds += SecondsSince(writing);
        // Stopping early still records the costs but adds nothing to notes.
        if (!goOn) {
            AddCosts(states, stats);
            return;
        }
        if (limit == std::numeric_limits<double>::infinity()) break;
    }
    AddCosts(states, stats);
    if (notes == nullptr) return;
    for (const SetState& state : states) {
        if (const SetPassSearch* search = state.search.Search()) {
            notes->insert(notes->end(), search->Notes().begin(), search->Notes().end());
        }
    }
}

}  // namespace tav
