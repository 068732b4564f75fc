#pragma once
// What a scan's rises and sets make of passes, for the search of either model: the pass under
// way, the gate's leaps over unwanted passes, and the pass cut by the window's end. The scan
// itself (how it steps and narrows a crossing) is the model's.

#include <optional>
#include <utility>

#include "model/PassTypes.h"

namespace tav {

class PassEdges {
public:
    explicit PassEdges(int slot) : slot_(slot) { pass_.slot = slot; }
    void SetGate(AosGate gate) { gate_ = std::move(gate); }
    // The scan's first sample, at start, in this state: the time to go on from when the gate
    // does not want the pass up then.
    std::optional<double> Began(double start, bool up);
    // A rise at t: the time to go on from when the gate does not want the pass that rises.
    std::optional<double> Rose(double t);
    // The scan goes on from a sample in this state: a pass up there is unwanted.
    void Resumed(bool up) { skipping_ = up; }
    // A set at t: the pass that ended, when it was wanted.
    std::optional<PrecisePass> Set(double t);
    // The scan stopped at end in this state: the pass it cuts there, when it was wanted.
    std::optional<PrecisePass> Ended(double end, bool up);

private:
    int slot_;
    AosGate gate_;
    bool skipping_ = false;  // up in a pass the gate does not want
    PrecisePass pass_{};     // the pass under way while up
};

}  // namespace tav
