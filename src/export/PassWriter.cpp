/*
 * Picks the writer for an output format and runs a writer over a finished list of passes: Begin
 * once, Pass for each in list order, then End, all appending to one string. A format not tested
 * for here gets the table.
 */
#include "export/PassWriter.h"

#include "export/CsvWriter.h"
#include "export/IcsWriter.h"
#include "export/JsonWriter.h"
#include "export/TableWriter.h"

namespace tav {

std::unique_ptr<PassWriter> MakePassWriter(OutputFormat format, const ExportContext& context,
                                           long long stampUnixSeconds) {
    if (format == OutputFormat::Csv) return MakeCsvWriter(context);
    if (format == OutputFormat::Json) return MakeJsonWriter(context);
    if (format == OutputFormat::Ics) return MakeIcsWriter(context, stampUnixSeconds);
    return MakeTableWriter(context);
}

std::string WriteAll(PassWriter& writer, const std::vector<PassFacts>& passes) {
    std::string out;
    writer.Begin(out);
    for (const PassFacts& pass : passes) writer.Pass(out, pass);
    writer.End(out);
    return out;
}

}  // namespace tav
