// Any satellite name, as an element file may give it, leaves the sky plot and
// the timeline well-formed XML: libxml2 parses both.

#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "plot/SkyPlot.h"
#include "plot/Timeline.h"

using namespace tav;

namespace {

// Without the recover option libxml2 gives back no tree at the first fatal error, so a null
// document means the text is not well-formed. The flags keep the parser off the network and
// silent.
bool WellFormed(const std::string& text) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "fuzz.svg", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(doc);
    return doc != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    SkyPass pass;
    pass.satellite = name;
    // substr from 0 accepts a name of any length: 3 bytes give the same 3 in all of these texts,
    // and none gives empty ones.
    pass.catalog = name.substr(0, 6);
    pass.observer = name.substr(0, 8);
    pass.aos = 1516406400.0;
    pass.tca = pass.aos + 300.0;
    pass.los = pass.aos + 600.0;
    pass.maxElevation = 45.0;
    // The numbers are the same in each run, so only the text varies: the middle point stands at
    // the maximum of 45.
    pass.points = {
        {pass.aos, 270.0, 0.0, false}, {pass.tca, 0.0, 45.0, true}, {pass.los, 90.0, 0.0, true}};
    PlotClock clock;
    clock.name = name;
    const std::string plot = SkyPlots({pass}, clock).File();
    fuzz::Require(WellFormed(plot), "the sky plot is well-formed XML", name);
    // The name goes in as the row's text, as the last argument and through the clock.
    const std::string timeline = Timeline({{1, name, pass.aos, pass.los, 45.0}}, pass.aos - 3600.0,
                                          pass.los + 3600.0, clock, name)
                                     .File();
    fuzz::Require(WellFormed(timeline), "the timeline is well-formed XML", name);
    return 0;
}
