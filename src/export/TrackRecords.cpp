/*
 * Writes tracked passes as csv or json, with one row for each point of a track. A caller runs
 * Begin once, then Body and Put for each pass, then End; Body only builds text, and Put adds it to
 * the output. For json a pass writer makes the document around the rows and the pass's own fields,
 * and its presence is what each method tests to tell json from csv. Both formats take their rows
 * from RowFields.
 */
#include "export/TrackRecords.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "export/CsvWriter.h"
#include "export/JsonWriter.h"
#include "plot/SvgWriter.h"

namespace tav {

namespace {

// A row's value: text is quoted in json; an empty value that is no text is a field without a
// figure (null in json, empty in csv).
struct Field {
    // Goes into json as a key without escaping, so it must need none; csv rows do not use it.
    const char* name;
    std::string value;
    bool text = false;
};

// A figure with this many decimals, never "-0.00"; none for not a number.
std::string Decimals(double value, int decimals) {
    // Infinities are left out as well, since json has no number for them.
    return std::isfinite(value) ? Num(value, decimals) : std::string();
}

// Each figure keeps at least the decimals the text track shows.
std::vector<Field> RowFields(const ExportContext& context, const TrackedPass& track, std::size_t i,
                             bool frequency) {
    const TrackPoint& point = track.points[i];
    const long long at = UnixSeconds(point.time);
    // The ground and sky lists may be shorter than the points, or empty. A row without an entry
    // keeps its fields and leaves them blank, so that the columns stay in place.
    const bool ground = i < track.ground.size();
    const bool sky = i < track.sky.size();
    // The order must match the csv heading in Begin. The light counts as text only when there is a
    // sky entry; otherwise json would show an empty string instead of null.
    std::vector<Field> fields = {
        {"time_utc", IsoUtc(at), true},
        {"azimuth_deg", Decimals(PrintedAzimuth(point.azimuth, 2), 2)},
        {"elevation_deg", Decimals(point.elevation, 2)},
        {"range_km", Decimals(point.rangeKm, 2)},
        {"range_rate_km_s", Decimals(point.rangeRateKmS, 4)},
        {"latitude_deg", ground ? Decimals(track.ground[i].latitude, 3) : ""},
        {"longitude_deg", ground ? Decimals(track.ground[i].longitude, 3) : ""},
        {"height_km", ground ? Decimals(track.ground[i].heightKm, 2) : ""},
        {"light", sky ? std::string(IlluminationName(track.sky[i].light)) : "", sky},
        {"sun_elevation_deg", sky ? Decimals(track.sky[i].sunElevationDeg, 2) : ""},
    };
    // The flag decides on the column, not the data, so a row without a received frequency still
    // has the field. Six decimals of a megahertz resolve one hertz.
    if (frequency) {
        const bool received = i < track.receivedMHz.size();
        fields.push_back({"frequency_mhz", received ? Decimals(track.receivedMHz[i], 6) : ""});
    }
    if (context.localColumns) fields.push_back({"time_local", context.scale.IsoLocal(at), true});
    return fields;
}

std::string JsonText(const std::string& value) {
    using json = nlohmann::ordered_json;
    // Gives the value with its quotes and escapes on one line; bytes that are not UTF-8 are
    // replaced instead of raising an exception.
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CsvBody(const ExportContext& context, const TrackedPass& track, bool frequency) {
    // These three fields are the same on every row of the pass, so they are built once.
    const std::string head = CsvField(track.facts.name) + ',' + CsvField(track.facts.catalog) +
                             ',' + std::to_string(track.number);
    std::string out;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        out += head;
        for (const Field& field : RowFields(context, track, i, frequency)) {
            out += ',';
            out += field.text ? CsvField(field.value) : field.value;
        }
        out += '\n';
    }
    return out;
}

// The rows as the library would indent them inside the pass's object.
std::string JsonRows(const ExportContext& context, const TrackedPass& track, bool frequency) {
    std::string out = "\"rows\": [";
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        // A row's braces stand at 8 spaces and its fields at 10, since the pass's object closes at
        // 4 and has its fields at 6.
        out += i == 0 ? "\n        {" : ",\n        {";
        bool first = true;
        for (const Field& field : RowFields(context, track, i, frequency)) {
            out += first ? "\n          \"" : ",\n          \"";
            first = false;
            out += field.name;
            out += "\": ";
            if (field.text) {
                out += JsonText(field.value);
            } else {
                // The figure goes in as the text csv gets, so both formats show the same digits.
                out += field.value.empty() ? "null" : field.value;
            }
        }
        out += "\n        }";
    }
    out += track.points.empty() ? "]" : "\n      ]";
    return out;
}

}  // namespace

TrackRecordWriter::TrackRecordWriter(OutputFormat format, const ExportContext& context,
                                     bool frequency)
    : format_(format), context_(context), frequency_(frequency) {
    // Any format but json leaves passJson_ empty and so gets csv.
    if (format_ == OutputFormat::Json) passJson_ = MakeJsonWriter(context_);
}

void TrackRecordWriter::Begin(std::string& out) {
    if (passJson_) {
        passJson_->Begin(out);
        return;
    }
    out +=
        "satellite,catalog,pass,time_utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,"
        "latitude_deg,longitude_deg,height_km,light,sun_elevation_deg";
    if (frequency_) out += ",frequency_mhz";
    if (context_.localColumns) out += ",time_local";
    out += '\n';
}

std::string TrackRecordWriter::Body(const TrackedPass& track) const {
    if (!passJson_) return CsvBody(context_, track, frequency_);
    // The pass's own fields as the pass json has them, then its number and its rows.
    std::string body = passJson_->Body(track.facts);
    // The pass's text must end in exactly these characters: they are cut off by length, without a
    // check, to reopen the object, and put back after the rows. A change to the pass json's
    // indentation has to be made here too.
    const std::string close = "\n    }";
    body.resize(body.size() - close.size());
    body += ",\n      \"pass\": " + std::to_string(track.number) + ",\n      ";
    body += JsonRows(context_, track, frequency_);
    return body + close;
}

// The body must be the one Body built for this same track.
void TrackRecordWriter::Put(std::string& out, const TrackedPass& track, const std::string& body) {
    if (passJson_) {
        passJson_->Put(out, track.facts, body);
    } else {
        out += body;
    }
}

void TrackRecordWriter::End(std::string& out) {
    if (passJson_) passJson_->End(out);
}

std::string WriteTrackRecords(OutputFormat format, const ExportContext& context,
                              const std::vector<TrackedPass>& tracks, bool frequency) {
    TrackRecordWriter writer(format, context, frequency);
    std::string out;
    writer.Begin(out);
    // Without tracks the output is still complete: for csv, the heading line alone.
    for (const TrackedPass& track : tracks) writer.Put(out, track, writer.Body(track));
    writer.End(out);
    return out;
}

}  // namespace tav
