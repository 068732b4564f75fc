#pragma once
// The formats drawn from every kept pass of the window: svg's timeline or world map, and the
// html page that holds the timeline (or the map), the table and the first passes' sky plots.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    WorkPool* pool = nullptr;         // draws the page's sky plots
};

// The picture made as the kept passes come, as PageStream makes the page: Describe on any
// thread with the pass's set held, Put in AOS order, then Write.
class WindowPictureStream {
public:
    explicit WindowPictureStream(const WindowPicture& picture);
    // The page refers to the request held here.
    WindowPictureStream(const WindowPictureStream&) = delete;
    WindowPictureStream& operator=(const WindowPictureStream&) = delete;

    void Describe(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
                  std::size_t place, std::string& row, std::string& plot) const;
    double PlotWeight(const PrecisePass& pass, std::size_t stretch, std::size_t place) const {
        return page_ ? page_->PlotWeight(pass, stretch, place) : 0.0;
    }
    // False once the page's rows could not be kept.
    bool Put(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
             const std::string& row, const std::string& plot);
    // False when the sink refused bytes.
    bool Write(const std::function<bool(std::string_view)>& sink);

private:
    const WindowPicture& picture_;
    PageRequest pageRequest_;
    std::unique_ptr<PageStream> page_;  // html only
    std::vector<TimelineBar> bars_;
};

}  // namespace tav
