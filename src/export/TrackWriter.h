#pragma once
// tav-list --track: rows along a pass for pointing an antenna, in code page
// 437 with CR LF lines like the listing.

#include <optional>
#include <string>
#include <vector>

#include "events/PassSky.h"
#include "export/ExportContext.h"
#include "export/PassReport.h"
#include "export/TrackGround.h"
#include "model/PassTypes.h"

namespace tav {

struct TrackedPass {
    std::string name;
    std::string catalog;
    PrecisePass pass;
    std::vector<TrackPoint> points;
    std::vector<double> receivedMHz;  // one per point, or none: no frequency column
    std::vector<SkyAt> sky;           // one per point, or none: no light and Sun columns
    // One per point with the sky: the magnitude while sunlit in a dark sky, else none.
    std::vector<std::optional<double>> magnitudes;
    int number = 1, count = 1;  // this pass of the ones asked for
    // For csv and json alone: the pass as the pass formats describe it, and each row's ground.
    PassFacts facts;
    std::vector<GroundPoint> ground;
};

std::string WriteTrack(const ExportContext& context, const std::vector<TrackedPass>& tracks);

}  // namespace tav
