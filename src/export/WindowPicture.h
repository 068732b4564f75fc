#pragma once
// The formats drawn from every kept pass of the window: svg's timeline or world map, and the
// html page that holds the timeline (or the map), the table and the first passes' sky plots.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementSet.h"
#include "core/WorkPool.h"
#include "export/ExportContext.h"
#include "export/OutputFormat.h"
#include "export/PageOutput.h"
#include "export/SetModels.h"
#include "map/Coastlines.h"

namespace tav {

struct WindowPicture {
    OutputFormat format = OutputFormat::Svg;  // Svg or Html
    const ExportContext* context = nullptr;
    SetModels* models = nullptr;      // the set and model of each slot
    const Coastlines* map = nullptr;  // --map: the world map
    int plots = 100;                  // the page's sky plots at most; 0: every pass's
    std::string ageWarning;           // the page repeats the run's warning of old sets; empty: none
};

// Hands every stretch of the window to the picture and writes it; false when the sink refused
// bytes.
bool WriteWindowPicture(const WindowPicture& picture, WorkPool& pool, const KeptSearch& search,
                        const std::function<bool(std::string_view)>& sink);

}  // namespace tav
