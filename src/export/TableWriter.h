#pragma once
// tav-list --format table: the precise passes for people, one row each, at
// at most 80 columns, in code page 437 like the listing (rules of 0xC4), with
// CR LF lines and a new header for each day of listing time.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "export/ExportContext.h"
#include "export/PassWriter.h"
#include "model/PassTypes.h"

namespace tav {

// A duration as minutes and two-digit seconds, "9:41", "125:03".
std::string MinutesSeconds(long long seconds);

std::unique_ptr<PassWriter> MakeTableWriter(const ExportContext& context);
std::string WriteTable(const ExportContext& context, const SatelliteTable& table,
                       const std::vector<PrecisePass>& passes);

}  // namespace tav
