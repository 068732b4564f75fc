/*
 * Makes each slot's orbit model, and the functions derived from it, on first request and keeps
 * them for later calls. Each slot has its own record in made_, and the methods fill only the part
 * they are asked for. They take no lock themselves, so two threads must not ask for the same slot
 * at once without one.
 */
#include "export/SetModels.h"

#include <unordered_map>

namespace tav {

SetModels::SetModels(const OrbitModelKind& kind, const Observer& observer,
                     const std::vector<const ElementSet*>& setOfSlot,
                     std::vector<Observer> observers)
    : kind_(kind),
      observer_(observer),
      setOfSlot_(setOfSlot),
      observers_(std::move(observers)),
      made_(setOfSlot.size()),
      locks_(std::make_unique<std::mutex[]>(setOfSlot.size())) {}

SetModels::Made& SetModels::MadeOf(int slot) {
    Made& made = made_[Index(slot)];
    if (!made.model) made.model = kind_.Make(Set(slot), ObserverOf(slot));
    return made;
}

const Observer& SetModels::ObserverOf(int slot) const {
    // One observer serves all slots unless a list was given, which then needs an entry for every
    // slot.
    return observers_.empty() ? observer_ : observers_[Index(slot)];
}

const OrbitModel& SetModels::Model(int slot) { return *MadeOf(slot).model; }

const PassGeometryAt& SetModels::Sky(int slot) {
    Made& made = made_[Index(slot)];
    if (made.sky) return made.sky;
    // The sky holds what it needs of the model: a run that asks for nothing else keeps no
    // model for each of its thousands of sets.
    if (made.model) {
        made.sky = made.model->Sky();
    } else {
        made.sky = kind_.Make(Set(slot), ObserverOf(slot))->Sky();
    }
    return made.sky;
}

const PassGeometryFrom& SetModels::SkyFrom(int slot) {
    Made& made = made_[Index(slot)];
    // A flag marks the answer as known, so an empty skyFrom is remembered too and not worked out
    // again.
    if (made.skyFromKnown) return made.skyFrom;
    made.skyFrom =
        made.model ? made.model->SkyFrom() : kind_.Make(Set(slot), ObserverOf(slot))->SkyFrom();
    made.skyFromKnown = true;
    return made.skyFrom;
}

const LookFunction& SetModels::Look(int slot) {
    // Unlike Sky, this keeps the model, because the look function is made from it.
    Made& made = MadeOf(slot);
    if (!made.look) made.look = LookOf(made.model);
    return made.look;
}

const OrbitReach* SetModels::Reach(int slot) {
    Made& made = made_[Index(slot)];
    if (!made.reachKnown) {
        made.reach = OrbitReachOf(Set(slot).meanMotion, Set(slot).eccentricity);
        made.reachKnown = true;
    }
    // Null means that OrbitReachOf gave no reach; otherwise the pointer leads into this object's
    // own record.
    return made.reach ? &*made.reach : nullptr;
}

std::vector<std::vector<std::size_t>> PassesBySet(const std::vector<const PrecisePass*>& passes) {
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<int, std::size_t> groupOfSlot;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // The next free group's index is stored only if the slot is new. Slots 7, 3, 7 give the
        // groups {0, 2} and {1}, in order of first appearance.
        const auto [at, added] = groupOfSlot.try_emplace(passes[i]->slot, groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

}  // namespace tav
