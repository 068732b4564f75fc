#pragma once
// The next passes of the chosen satellites as the screen and --once list
// them: one entry per satellite, its pass now up or else its next, the ones
// up now first, then by AOS, at an instant of the clock.

#include <string>
#include <vector>

#include "core/UtcTime.h"
#include "model/PassTypes.h"
#include "track/TrackModel.h"

namespace tav {

struct BoardEntry {
    int slot = 0;
    bool hasPass = false;  // false: none in the days searched
    bool up = false;
    PrecisePass pass;
};

// Passes ordered by AOS, filed by satellite, so that the pass up now or next
// of one satellite is found by a binary search in its own few passes.
class PassIndex {
public:
    PassIndex() = default;
    explicit PassIndex(const std::vector<PrecisePass>& passes);
    // The pass of slot up at now, else its next; null when it has none.
    const PrecisePass* UpOrNext(int slot, DayNumber now) const;

private:
    std::vector<std::vector<PrecisePass>> bySlot;  // indexed by slot
};

// For each of slots, from indexed passes; the satellites without a pass come
// last, in the order of slots.
std::vector<BoardEntry> BoardAt(const PassIndex& passes, const std::vector<int>& slots,
                                DayNumber now);
// The same from passes ordered by AOS.
std::vector<BoardEntry> BoardAt(const std::vector<PrecisePass>& passes,
                                const std::vector<int>& slots, DayNumber now);

// BoardAt over passes searched ahead of the clock and searched again only
// when the clock has run a day into them.
class PassBoard {
public:
    PassBoard(const TrackModel& model, std::vector<int> slots);
    const std::vector<BoardEntry>& At(UtcInstant now);
    const std::vector<int>& Slots() const { return slots; }

private:
    const TrackModel& model;
    std::vector<int> slots;
    PassIndex passes;
    DayNumber searchedFrom;
    bool searched = false;
    std::vector<BoardEntry> entries;
};

// "0:05:12", "27:01:00": hours, minutes and seconds of a time left (never negative).
std::string CountdownText(double seconds);

}  // namespace tav
