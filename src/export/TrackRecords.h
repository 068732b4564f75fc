#pragma once
// tav-list --track --format csv or json: the text track's rows with every field named, for
// scripts and antenna controllers. The csv is one header and a line a row; the json is the
// pass json's document whose passes each carry their rows.

#include <memory>
#include <string>

#include "export/ExportContext.h"
#include "export/OutputFormat.h"
#include "export/PassWriter.h"
#include "export/TrackWriter.h"

namespace tav {

class TrackRecordWriter {
public:
    // format: Csv or Json; frequency: the rows carry the received frequency.
    TrackRecordWriter(OutputFormat format, const ExportContext& context, bool frequency);

    void Begin(std::string& out);
    // A pass's records, which depend on the pass alone: made on any thread.
    std::string Body(const TrackedPass& track) const;
    // Joins them to the passes before, in order.
    void Put(std::string& out, const TrackedPass& track, const std::string& body);
    void End(std::string& out);

private:
    OutputFormat format_;
    const ExportContext& context_;
    bool frequency_;
    std::unique_ptr<PassWriter> passJson_;  // the document's head and each pass's own fields
};

// The whole output for these tracks at once.
std::string WriteTrackRecords(OutputFormat format, const ExportContext& context,
                              const std::vector<TrackedPass>& tracks, bool frequency);

}  // namespace tav
