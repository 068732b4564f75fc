/*
 * Ties an orbit model to the source that makes its cut passes whole: the source searches through a
 * callback into the model, and the other methods just ask the source.
 */
#include "events/SetPassSearch.h"

#include <utility>

#include "events/WholePass.h"

namespace tav {

// The callback's pointer comes from model_, as the parameter model is already empty by then.
SetPassSearch::SetPassSearch(std::unique_ptr<OrbitModel> model, int slot, DayNumber startUtc,
                             DayNumber endUtc)
    : model_(std::move(model)),
      search_(MakeWholePassSource(
          [orbit = model_.get(), slot](double from, double to) {
              return orbit->Search(slot, DayNumber{from}, DayNumber{to});
          },
          startUtc.days, endUtc.days)) {}
SetPassSearch::~SetPassSearch() = default;
// The callback's raw pointer outlasts a move: the orbit model keeps its address when its
// unique_ptr changes hands.
SetPassSearch::SetPassSearch(SetPassSearch&&) noexcept = default;
SetPassSearch& SetPassSearch::operator=(SetPassSearch&&) noexcept = default;
std::optional<PrecisePass> SetPassSearch::Next() { return search_->Next(); }
long SetPassSearch::Propagations() const { return search_->Propagations(); }
SearchEvaluations SetPassSearch::Evaluations() const { return search_->Evaluations(); }
void SetPassSearch::SetGate(AosGate gate) { search_->SetGate(std::move(gate)); }
const std::vector<SetNote>& SetPassSearch::Notes() const { return search_->Notes(); }

}  // namespace tav
