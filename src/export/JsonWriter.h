#pragma once
// tav-list --format json: one object with the observer, the window, the
// element file and the passes (the csv fields, numbers as numbers).

#include <string>
#include <vector>

#include "export/PassReport.h"
#include "export/PassWriter.h"

namespace tav {

std::unique_ptr<PassWriter> MakeJsonWriter(const ExportContext& context);
std::string WriteJson(const ExportContext& context, const std::vector<PassFacts>& passes);

}  // namespace tav
