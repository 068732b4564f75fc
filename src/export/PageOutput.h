#pragma once
// tav-list --format html written as the passes come: the table's rows and the first passes' sky
// plots are kept on disk until the timeline of every pass, which stands above them, is drawn.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
#include "export/ExportContext.h"
#include "export/HtmlWriter.h"
#include "export/PassReport.h"
#include "export/SetModels.h"
#include "model/PassTypes.h"

namespace tav {

// A stretch of a run's passes in AOS order with the facts of each the filters keep (none for a
// pass left out); false ends the run there.
using KeptStretch = std::function<bool(const std::vector<const PrecisePass*>& passes,
                                       const std::vector<std::optional<PassFacts>>& facts)>;
// Hands every stretch of the run to its taker.
using KeptSearch = std::function<void(const KeptStretch&)>;

struct PageRequest {
    const ExportContext* context = nullptr;
    SetModels* models = nullptr;  // the set and model of each slot
    std::string ageWarning;       // empty: none
    std::string mapSvg;           // empty: no map
    int plots = 100;              // sky plots at most; 0: all
};

// False when the sink refused bytes or the rows could not be kept.
bool StreamPage(const PageRequest& request, WorkPool& pool, const KeptSearch& search,
                const std::function<bool(std::string_view)>& sink);

}  // namespace tav
