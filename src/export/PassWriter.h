#pragma once
// The precise formats written as the passes come: a beginning, one piece per
// pass in AOS order, an end, so that no format holds more than one pass.

#include <memory>
#include <string>
#include <vector>

#include "export/OutputFormat.h"
#include "export/PassReport.h"

namespace tav {

// A pass's text comes in two parts: its body, which depends on the pass alone
// and may be made on any thread, and what joins it to the passes before it,
// in AOS order on one thread.
class PassWriter {
public:
    virtual ~PassWriter() = default;
    virtual void Begin(std::string& out) = 0;
    virtual std::string Body(const PassFacts& pass) const = 0;
    virtual void Put(std::string& out, const PassFacts& pass, const std::string& body) = 0;
    virtual void End(std::string& out) = 0;
    void Pass(std::string& out, const PassFacts& pass) { Put(out, pass, Body(pass)); }
};

// csv, json, ics or table; stampUnixSeconds is the ics DTSTAMP.
std::unique_ptr<PassWriter> MakePassWriter(OutputFormat format, const ExportContext& context,
                                           long long stampUnixSeconds);
// The whole output for these passes at once.
std::string WriteAll(PassWriter& writer, const std::vector<PassFacts>& passes);

}  // namespace tav
