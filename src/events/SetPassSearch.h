#pragma once
// The search of one set over a window on any orbit model, one pass at a time, each pass made
// whole (WholePass.h).

#include <memory>
#include <optional>
#include <vector>

#include "model/OrbitModel.h"

namespace tav {

// The passes the model's own search gives over [startUtc, endUtc], in the same order, each cut
// by the window made whole. It holds only where its scan stands, so a caller can stop at any
// pass.
class SetPassSearch {
public:
    SetPassSearch(std::unique_ptr<OrbitModel> model, int slot, DayNumber startUtc,
                  DayNumber endUtc);
    ~SetPassSearch();
    SetPassSearch(SetPassSearch&&) noexcept;
    SetPassSearch& operator=(SetPassSearch&&) noexcept;
    std::optional<PrecisePass> Next();  // none once the window is done
    long Propagations() const;
    SearchEvaluations Evaluations() const;
    // Before the first Next: passes the gate does not want are never found.
    void SetGate(AosGate gate);
    // Why the set was left out, or why its passes end early: filled as the search goes.
    const std::vector<SetNote>& Notes() const;

private:
    std::unique_ptr<OrbitModel> model_;  // before search_, which asks it
    std::unique_ptr<PassSource> search_;
};

}  // namespace tav
