#include "export/WindowPicture.h"

#include "export/MapPicture.h"
#include "export/PictureWriter.h"

namespace tav {

bool WriteWindowPicture(const WindowPicture& picture, WorkPool& pool, const KeptSearch& search,
                        const std::function<bool(std::string_view)>& sink) {
    const ExportContext& context = *picture.context;
    if (picture.format == OutputFormat::Html) {
        PageRequest page;
        page.context = &context;
        page.models = picture.models;
        page.plots = picture.plots;
        const std::string prefix = "tav-list: ";
        page.ageWarning = picture.ageWarning.compare(0, prefix.size(), prefix) == 0
                              ? picture.ageWarning.substr(prefix.size())
                              : picture.ageWarning;
        if (picture.map) page.mapSvg = MapOf(context, *picture.map, {}, {}).Element();
        return StreamPage(page, pool, search, sink);
    }
    std::vector<TimelineBar> bars;
    search([&](const std::vector<const PrecisePass*>& passes,
               const std::vector<std::optional<PassFacts>>& facts) {
        for (std::size_t i = 0; i < passes.size(); ++i) {
            if (facts[i]) bars.push_back(BarOf(*passes[i], *facts[i]));
        }
        return true;
    });
    // The map of a run without a track shows the station and the night side alone.
    if (picture.map) return sink(MapOf(context, *picture.map, {}, {}).File());
    return sink(TimelineOf(context, bars).File());
}

}  // namespace tav
