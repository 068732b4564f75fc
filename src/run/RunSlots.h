#pragma once
// What each slot of a run's passes stands for: its set and, in a run of several stations, the
// station it is seen from. Each (station, set) pair is a search of its own, listed station by
// station, so that passes rising at the same second come in the stations' order, then the
// sets'.

#include <cstddef>
#include <vector>

#include "core/Observer.h"
#include "events/HorizonMask.h"
#include "events/PassStream.h"
#include "export/ExportContext.h"
#include "export/SetModels.h"

namespace tav {

class RunSlots {
public:
    // chosen: the run's sets; context.stations, when not empty, the stations they are seen from.
    RunSlots(const std::vector<SearchSet>& chosen, const ExportContext& context);
    RunSlots(const RunSlots&) = delete;
    RunSlots& operator=(const RunSlots&) = delete;

    // The searches, station by station.
    const std::vector<SearchSet>& Entries() const { return entries_; }
    const std::vector<const ElementSet*>& SetOfSlot() const { return setOfSlot_; }
    // The slot's station; none in a run of one.
    const RunStation* StationOf(int slot) const;
    const HorizonMask& HorizonOf(int slot) const;
    // Whether any horizon cuts passes into windows.
    bool AnyMask() const;
    // The sets' own slots again for notes, each note said once for all stations.
    std::vector<SetNote> SetNotes(std::vector<SetNote> notes) const;
    // A model of each slot's set, seen from the slot's station.
    SetModels Models() const;

private:
    const ExportContext& context_;
    int stride_ = 0;  // a pair's slot: the station's index times this, plus the set's slot
    std::vector<Observer> observers_;  // each station's
    std::vector<SearchSet> entries_;
    std::vector<const ElementSet*> setOfSlot_;
};

}  // namespace tav
