#pragma once
// tav-list --format csv: RFC 4180, UTF-8, LF, one header row.

#include <string>
#include <vector>

#include "export/PassReport.h"
#include "export/PassWriter.h"

namespace tav {

// A field quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

std::unique_ptr<PassWriter> MakeCsvWriter(const ExportContext& context);
std::string WriteCsv(const ExportContext& context, const std::vector<PassFacts>& passes);

}  // namespace tav
