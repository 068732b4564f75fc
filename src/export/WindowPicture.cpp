/*
 * Feeds the kept passes either to an html page or into a single svg. The constructor makes a
 * PageStream for html only, and whether it exists steers the later calls: with it they pass
 * straight through, without it Put gathers timeline bars and Write draws the map or the timeline.
 */
#include "export/WindowPicture.h"

#include "export/MapPicture.h"
#include "export/PictureWriter.h"

namespace tav {

WindowPictureStream::WindowPictureStream(const WindowPicture& picture) : picture_(picture) {
    if (picture.format != OutputFormat::Html) return;
    pageRequest_.context = picture.context;
    pageRequest_.models = picture.models;
    pageRequest_.plots = picture.plots;
    pageRequest_.pool = picture.pool;
    const std::string prefix = "tav-list: ";
    // Drops the program's name when the warning begins with it, so "tav-list: old sets" becomes
    // "old sets"; other text, the empty one included, passes unchanged.
    pageRequest_.ageWarning = picture.ageWarning.compare(0, prefix.size(), prefix) == 0
                                  ? picture.ageWarning.substr(prefix.size())
                                  : picture.ageWarning;
    if (picture.map) pageRequest_.mapSvg = MapOf(*picture.context, *picture.map, {}, {}).Element();
    // Comes after the request is filled, since the page goes on referring to it.
    page_ = std::make_unique<PageStream>(pageRequest_);
}

void WindowPictureStream::Describe(const PrecisePass& pass, const PassFacts& facts,
                                   std::size_t stretch, std::size_t place, std::string& row,
                                   std::string& plot) const {
    if (page_) page_->Describe(pass, facts, stretch, place, row, plot);
}

bool WindowPictureStream::Put(const PrecisePass& pass, const PassFacts& facts, std::size_t stretch,
                              const std::string& row, const std::string& plot) {
    if (page_) return page_->Put(pass, facts, stretch, row, plot);
    bars_.push_back(BarOf(pass, facts));
    return true;
}

bool WindowPictureStream::Write(const std::function<bool(std::string_view)>& sink) {
    if (page_) return page_->Write(sink);
    // The map of a run without a track shows the station and the night side alone.
    if (picture_.map) return sink(MapOf(*picture_.context, *picture_.map, {}, {}).File());
    return sink(TimelineOf(*picture_.context, bars_).File());
}

}  // namespace tav
