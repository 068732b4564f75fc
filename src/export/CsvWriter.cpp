#include "export/CsvWriter.h"

namespace tav {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string WriteCsv(const ExportContext& context, const std::vector<PassFacts>& passes) {
    std::string out =
        "satellite,catalog,aos_utc,tca_utc,los_utc,duration_s,max_elevation_deg,aos_azimuth_deg,"
        "tca_azimuth_deg,los_azimuth_deg,element_age_days,flags";
    if (context.localColumns) out += ",aos_local,tca_local,los_local";
    out += '\n';
    for (const PassFacts& pass : passes) {
        std::string flags;
        for (const std::string& flag : FlagNames(pass)) flags += (flags.empty() ? "" : "|") + flag;
        out += CsvField(pass.name) + ',' + CsvField(pass.catalog) + ',' + IsoUtc(pass.aos) + ',' +
               IsoUtc(pass.tca) + ',' + IsoUtc(pass.los) + ',' +
               std::to_string(pass.durationSeconds) + ',' + OneDecimal(pass.maxElevation) + ',' +
               OneDecimal(pass.aosAzimuth) + ',' + OneDecimal(pass.tcaAzimuth) + ',' +
               OneDecimal(pass.losAzimuth) + ',' + OneDecimal(pass.elementAgeDays) + ',' + flags;
        if (context.localColumns) {
            out += ',' + context.scale.IsoLocal(pass.aos) + ',' + context.scale.IsoLocal(pass.tca) +
                   ',' + context.scale.IsoLocal(pass.los);
        }
        out += '\n';
    }
    return out;
}

}  // namespace tav
