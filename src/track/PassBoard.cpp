/*
 * Builds the list of next passes, one entry per satellite, for an instant of the clock. PassBoard
 * keeps the passes of one long search, filed by slot in a PassIndex, and renews them only when the
 * clock leaves the span they serve. On each call BoardAt asks that index for the pass up now or
 * next of each slot, then sorts the entries. The index relies on passes arriving in AOS order,
 * since its lookup is a binary search.
 */
#include "track/PassBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "track/PassTimes.h"

namespace tav {

namespace {

// Two days hold the next pass of nearly every orbit; the search starts an
// hour back so that a pass up now keeps its real AOS.
constexpr double kSearchAheadSeconds = 2.0 * 86400.0;
constexpr double kSearchBackSeconds = 3600.0;
// Counted from the instant of the search: two days are searched and renewed after one, so the
// board always looks at least a day ahead.
constexpr double kSearchAgainAfterSeconds = 86400.0;

}  // namespace

PassIndex::PassIndex(const std::vector<PrecisePass>& passes) {
    for (const PrecisePass& pass : passes) {
        // A negative slot would turn into a huge index in the cast below.
        if (pass.slot < 0) continue;
        const std::size_t slot = static_cast<std::size_t>(pass.slot);
        if (slot >= bySlot.size()) bySlot.resize(slot + 1);
        bySlot[slot].push_back(pass);
    }
}

const PrecisePass* PassIndex::UpOrNext(int slot, DayNumber now) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= bySlot.size()) return nullptr;
    const std::vector<PrecisePass>& own = bySlot[static_cast<std::size_t>(slot)];
    // One satellite's passes do not overlap, so their LOS grow with their AOS
    // (one that never sets comes last).
    const auto it = std::partition_point(own.begin(), own.end(), [now](const PrecisePass& pass) {
        // A pass without LOS is never over, whatever its los field holds.
        return LosOf(pass) <= now && !pass.noLos;
    });
    return it == own.end() ? nullptr : &*it;
}

std::vector<BoardEntry> BoardAt(const PassIndex& passes, const std::vector<int>& slots,
                                DayNumber now) {
    std::vector<BoardEntry> entries;
    std::vector<BoardEntry> without;
    entries.reserve(slots.size());
    for (int slot : slots) {
        BoardEntry entry;
        entry.slot = slot;
        if (const PrecisePass* pass = passes.UpOrNext(slot, now)) {
            entry.hasPass = true;
            // Copied, because the pointer reaches into the index, which may be a temporary or be
            // replaced by the next search.
            entry.pass = *pass;
            entry.up = AosOf(*pass) <= now;
        }
        (entry.hasPass ? entries : without).push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) {
        if (a.up != b.up) return a.up;
        return AosOf(a.pass) < AosOf(b.pass);
    });
    entries.insert(entries.end(), without.begin(), without.end());
    return entries;
}

std::vector<BoardEntry> BoardAt(const std::vector<PrecisePass>& passes,
                                const std::vector<int>& slots, DayNumber now) {
    return BoardAt(PassIndex(passes), slots, now);
}

PassBoard::PassBoard(const TrackModel& model, std::vector<int> slots)
    : model(model), slots(std::move(slots)) {}

const std::vector<BoardEntry>& PassBoard::At(UtcInstant now) {
    const DayNumber day = DayNumberOf(now);
    // A clock set back before the searched span needs a new search too; up to an hour back from
    // the last search the old passes still serve.
    if (!searched || day < searchedFrom ||
        day > Later(Later(searchedFrom, kSearchBackSeconds), kSearchAgainAfterSeconds)) {
        searchedFrom = Later(day, -kSearchBackSeconds);
        passes = PassIndex(model.Passes(searchedFrom, Later(day, kSearchAheadSeconds)));
        searched = true;
    }
    // The caller gets a reference to this member, so the next call overwrites what it holds.
    entries = BoardAt(passes, slots, day);
    return entries;
}

std::string CountdownText(double seconds) {
    // Part seconds are dropped: 312.9 gives 312 and so "0:05:12". Zero, negative and NaN input all
    // give "0:00:00".
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

}  // namespace tav
