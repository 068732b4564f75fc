#pragma once
// The precise formats written as the passes come: a beginning, one piece per
// pass in AOS order, an end, so that no format holds more than one pass.

#include <memory>
#include <string>
#include <vector>

#include "export/OutputFormat.h"
#include "export/PassReport.h"

namespace tav {

class PassWriter {
public:
    virtual ~PassWriter() = default;
    virtual void Begin(std::string& out) = 0;
    virtual void Pass(std::string& out, const PassFacts& pass) = 0;
    virtual void End(std::string& out) = 0;
};

// csv, json, ics or table; stampUnixSeconds is the ics DTSTAMP.
std::unique_ptr<PassWriter> MakePassWriter(OutputFormat format, const ExportContext& context,
                                           long long stampUnixSeconds);
// The whole output for these passes at once.
std::string WriteAll(PassWriter& writer, const std::vector<PassFacts>& passes);

}  // namespace tav
