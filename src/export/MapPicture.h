#pragma once
// tav-list --map: the world map of a run, from the same model as its passes: the station, the
// night side and, with --track, each tracked pass's ground track and footprint.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "export/ExportContext.h"
#include "map/Coastlines.h"
#include "map/WorldMap.h"
#include "model/OrbitModel.h"
#include "model/PassTypes.h"

namespace tav {

// A pass's ground track from AOS to LOS every 10 s and at each whole minute (the ticks), and
// its footprint at TCA; name is UTF-8.
MapPass MapPassOf(const ExportContext& context, const OrbitModel& model, const PrecisePass& pass,
                  const std::string& name);

// The map of the passes; the night side at the first pass's TCA, or at the window's start
// when there is none.
SvgDocument MapOf(const ExportContext& context, const Coastlines& coastlines,
                  const std::vector<MapPass>& passes, const std::vector<double>& tcaUtc);

}  // namespace tav
