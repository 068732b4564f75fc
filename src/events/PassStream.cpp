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
    const SearchSet* entry = nullptr;
    std::optional<SetPassSearch> search;  // made on the worker's thread, at its first stretch
    std::optional<PrecisePass> pending;   // found, its AOS past the stretch
    bool done = false;
    std::vector<PrecisePass> found;  // in the current stretch

    // Collects the passes whose AOS comes before limit.
    void Advance(const OrbitModelKind& model, const Observer& observer, double startUtc,
                 double endUtc, double limit, const AosGate& gate) {
        found.clear();
        if (!search) {
            search.emplace(model.Make(*entry->set, entry->observer ? *entry->observer : observer),
                           entry->slot, DayNumber{startUtc}, DayNumber{endUtc});
            if (gate) search->SetGate(gate);
        }
        while (!done) {
            if (!pending) pending = search->Next();
            if (!pending) {
                done = true;
                break;
            }
            if (pending->aos >= limit) break;
            found.push_back(*pending);
            pending.reset();
        }
    }
};

// The sets searched and their evaluations, into *stats when given.
void AddCosts(const std::vector<SetState>& states, SearchStats* stats) {
    if (stats == nullptr) return;
    for (const SetState& state : states) {
        if (!state.search) continue;
        ++stats->sets;
        stats->search += state.search->Evaluations();
    }
}

}  // namespace

std::vector<SearchSet> TableSets(const SatelliteTable& table) {
    std::vector<SearchSet> all;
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
    if (!(endUtc > startUtc) || sets.empty()) return;
    std::vector<SetState> states(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) states[i].entry = &sets[i];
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
        pool.ForEach(states.size(), [&](std::size_t i) {
            states[i].Advance(model, observer, startUtc, endUtc, limit, gate);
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
            ordered.push_back(&states[entry.second.first].found[entry.second.second]);
        }
        if (stats != nullptr) {
            stats->passes += static_cast<long>(ordered.size());
            stats->searchSeconds += std::chrono::duration<double>(writing - searching).count();
        }
        const bool goOn = ordered.empty() || take(ordered);
        if (stats != nullptr) stats->outputSeconds += SecondsSince(writing);
        if (!goOn) {
            AddCosts(states, stats);
            return;
        }
        if (limit == std::numeric_limits<double>::infinity()) break;
    }
    AddCosts(states, stats);
    if (notes == nullptr) return;
    for (const SetState& state : states) {
        if (state.search) {
            notes->insert(notes->end(), state.search->Notes().begin(), state.search->Notes().end());
        }
    }
}

}  // namespace tav
