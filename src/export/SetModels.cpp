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
      made_(setOfSlot.size()) {}

SetModels::Made& SetModels::MadeOf(int slot) {
    Made& made = made_[Index(slot)];
    if (!made.model) {
        const Observer& from = observers_.empty() ? observer_ : observers_[Index(slot)];
        made.model = kind_.Make(Set(slot), from);
    }
    return made;
}

const OrbitModel& SetModels::Model(int slot) { return *MadeOf(slot).model; }

const PassGeometryAt& SetModels::Sky(int slot) {
    Made& made = MadeOf(slot);
    if (!made.sky) made.sky = made.model->Sky();
    return made.sky;
}

const LookFunction& SetModels::Look(int slot) {
    Made& made = MadeOf(slot);
    if (!made.look) made.look = LookOf(made.model);
    return made.look;
}

std::vector<std::vector<std::size_t>> PassesBySet(const std::vector<const PrecisePass*>& passes) {
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<int, std::size_t> groupOfSlot;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const auto [at, added] = groupOfSlot.try_emplace(passes[i]->slot, groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

}  // namespace tav
