/*
 * Numbers the searches of a run so that one slot tells both the set and the station. The
 * constructor lays out the (station, set) pairs, and the other methods take a slot apart again by
 * dividing by the stride. Without a list of stations the sets keep their own slots and the stride
 * stays 0, so each method must test for that case before it divides.
 */
#include "run/RunSlots.h"

#include <algorithm>

#include "events/MaskedWindows.h"

namespace tav {

RunSlots::RunSlots(const std::vector<SearchSet>& chosen, const ExportContext& context)
    : context_(context) {
    if (context.stations.empty()) {
        entries_ = chosen;
        setOfSlot_ = SetsBySlot(entries_);
        return;
    }
    // The stride is the highest slot plus one, not the number of sets, as slots may have gaps.
    // Sets in slots 0, 2 and 5 give 6; slot 2 seen from station 1 becomes 1 * 6 + 2 = 8, and 8 / 6
    // = 1 and 8 % 6 = 2 lead back.
    for (const SearchSet& entry : chosen) stride_ = std::max(stride_, entry.slot + 1);
    // All observers are in place before the entries take their addresses; adding one later could
    // move them and leave the entries pointing at freed memory.
    for (const RunStation& station : context.stations) observers_.push_back(ObserverOf(station));
    entries_.reserve(chosen.size() * observers_.size());
    for (std::size_t s = 0; s < observers_.size(); ++s) {
        for (const SearchSet& entry : chosen) {
            entries_.push_back(
                {entry.set, static_cast<int>(s) * stride_ + entry.slot, &observers_[s]});
        }
    }
    setOfSlot_ = SetsBySlot(entries_);
}

const RunStation* RunSlots::StationOf(int slot) const {
    if (context_.stations.empty()) return nullptr;
    return &context_.stations[static_cast<std::size_t>(slot / stride_)];
}

const HorizonMask& RunSlots::HorizonOf(int slot) const {
    const RunStation* station = StationOf(slot);
    return station ? station->horizon : context_.horizon;
}

bool RunSlots::AnyMask() const {
    if (context_.stations.empty()) return MaskCuts(context_.horizon);
    return std::any_of(context_.stations.begin(), context_.stations.end(),
                       [](const RunStation& station) { return MaskCuts(station.horizon); });
}

std::vector<SetNote> RunSlots::SetNotes(std::vector<SetNote> notes) const {
    if (context_.stations.empty()) return notes;
    // A set the model refuses, or that gives out, does so from every station (the search from
    // each may meet the end a second apart): the first station's note stands for them all.
    std::vector<SetNote> once;
    for (SetNote& note : notes) {
        // From here on the note carries the set's own slot, so notes from different stations can
        // be compared. The time is left out of the comparison.
        note.slot %= stride_;
        const bool said = std::any_of(once.begin(), once.end(), [&](const SetNote& n) {
            return n.slot == note.slot && n.atEpoch == note.atEpoch && n.reason == note.reason;
        });
        if (!said) once.push_back(std::move(note));
    }
    return once;
}

SetModels RunSlots::Models() const {
    std::vector<Observer> ofSlot;
    if (!context_.stations.empty()) {
        // Indexed by slot, so a slot that no entry uses keeps a default Observer.
        ofSlot.resize(setOfSlot_.size());
        for (const SearchSet& entry : entries_) {
            ofSlot[static_cast<std::size_t>(entry.slot)] = *entry.observer;
        }
    }
    return SetModels(*context_.model, context_.observer, setOfSlot_, std::move(ofSlot));
}

}  // namespace tav
