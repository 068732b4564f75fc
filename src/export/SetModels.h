#pragma once
// A run's one model of each set, made at the set's first use and kept for the run, with the
// sky's geometry and the look that come from it. A model serves one thread at a time: the work
// on a stretch of passes is shared out by set (PassesBySet), so that one set's passes are
// always handled by one job, and work that can meet another's on a set (stretches described
// side by side) holds the set's lock.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "core/WorkPool.h"
#include "events/MaskedWindows.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"
#include "sky/MarginBounds.h"
#include "sky/PassVisibility.h"

namespace tav {

class SetModels {
public:
    // setOfSlot: the set of each slot the passes carry, which outlives the models; observers
    // (when not empty) the observer of each slot, else every slot is seen from observer.
    SetModels(const OrbitModelKind& kind, const Observer& observer,
              const std::vector<const ElementSet*>& setOfSlot,
              std::vector<Observer> observers = {});

    const ElementSet& Set(int slot) const { return *setOfSlot_[Index(slot)]; }
    // The slot's model, its sky and its look: made once, then the same. Only one thread at a
    // time may ask for or use one slot's.
    const OrbitModel& Model(int slot);
    const PassGeometryAt& Sky(int slot);
    // The sky's geometry from a position a pass carries (OrbitModel::SkyFrom), made once.
    const PassGeometryFrom& SkyFrom(int slot);
    const LookFunction& Look(int slot);
    // Lets go of every model (ReleaseOn): none may be asked for after it.
    void Release(WorkPool& pool) { ReleaseOn(pool, made_); }
    // The reach of the slot's orbit, which bounds how fast a pass's light and sky change; none
    // for an orbit that has none. Worked out once, as Sky.
    const OrbitReach* Reach(int slot);
    // The slot's own lock, for work on it that may run beside other work on it.
    std::unique_lock<std::mutex> Hold(int slot) {
        return std::unique_lock<std::mutex>(locks_[Index(slot)]);
    }

private:
    struct Made {
        std::shared_ptr<const OrbitModel> model;
        PassGeometryAt sky;
        bool skyFromKnown = false;
        PassGeometryFrom skyFrom;
        LookFunction look;
        bool reachKnown = false;
        std::optional<OrbitReach> reach;
    };
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    Made& MadeOf(int slot);
    const Observer& ObserverOf(int slot) const;

    const OrbitModelKind& kind_;
    Observer observer_;
    const std::vector<const ElementSet*>& setOfSlot_;
    std::vector<Observer> observers_;
    std::vector<Made> made_;               // by slot
    std::unique_ptr<std::mutex[]> locks_;  // by slot
};

// The passes shared out by set: each group the indices of one set's passes in their order, the
// groups in the order of their first passes.
std::vector<std::vector<std::size_t>> PassesBySet(const std::vector<const PrecisePass*>& passes);

}  // namespace tav
