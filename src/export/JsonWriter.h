#pragma once
// tav-list --format json: one object with the observer, the window, the
// element file and the passes (the csv fields, numbers as numbers).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/ExportContext.h"
#include "export/PassReport.h"
#include "export/PassWriter.h"

namespace tav {

// The catalogue number as a number, null when the file gives none (or gives a
// run of digits no catalogue reaches).
nlohmann::ordered_json CatalogNumber(const std::string& digits);

std::unique_ptr<PassWriter> MakeJsonWriter(const ExportContext& context);
std::string WriteJson(const ExportContext& context, const std::vector<PassFacts>& passes);

}  // namespace tav
