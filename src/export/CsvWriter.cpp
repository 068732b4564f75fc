#include "export/CsvWriter.h"

#include <cmath>

#include "platform/VisibleText.h"

namespace tav {

namespace {

// An epoch that is no date has no age to show.
std::string Age(double days) { return std::isfinite(days) ? OneDecimal(days) : std::string(); }

}  // namespace

std::string CsvField(const std::string& field) {
    // Line ends are csv's own, quoted below; every other control is shown.
    const std::string text = VisibleText(field, TextBytes::Utf8, "\r\n");
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

class CsvPassWriter : public PassWriter {
public:
    explicit CsvPassWriter(const ExportContext& context) : context_(context) {}

    void Begin(std::string& out) override {
        // A run of several stations says whose each pass is right after the satellite.
        out += context_.stations.empty() ? "satellite,catalog," : "satellite,catalog,station,";
        out +=
            "aos_utc,tca_utc,los_utc,duration_s,max_elevation_deg,"
            "aos_azimuth_deg,tca_azimuth_deg,los_azimuth_deg,element_age_days,flags";
        if (context_.visibility) {
            out += ",visible_start_utc,visible_end_utc,visible_max_elevation_deg,sun_elevation_deg";
            out += ",magnitude,brightest_magnitude,brightest_utc";
        }
        if (context_.radios) out += ",downlink_mhz,mode";
        if (context_.localColumns) out += ",aos_local,tca_local,los_local";
        out += '\n';
    }

    std::string Body(const PassFacts& pass) const override {
        std::string out;
        const auto field = [&out](const std::string& text) {
            out += text;
            out += ',';
        };
        field(CsvField(pass.name));
        field(CsvField(pass.catalog));
        if (!context_.stations.empty()) field(CsvField(pass.station));
        field(IsoUtc(pass.aos));
        field(IsoUtc(pass.tca));
        field(IsoUtc(pass.los));
        field(std::to_string(pass.durationSeconds));
        field(OneDecimal(pass.maxElevation));
        field(OneDecimal(PrintedAzimuth(pass.aosAzimuth, 1)));
        field(OneDecimal(PrintedAzimuth(pass.tcaAzimuth, 1)));
        field(OneDecimal(PrintedAzimuth(pass.losAzimuth, 1)));
        field(Age(pass.elementAgeDays));
        const std::vector<std::string> flags = FlagNames(pass);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (i > 0) out += '|';
            out += flags[i];
        }
        if (context_.visibility) {
            out += ',';
            if (pass.visible) {
                out += IsoUtc(pass.visibleStart) + ',' + IsoUtc(pass.visibleEnd) + ',' +
                       OneDecimal(pass.visibleMaxElevation);
            } else {
                out += ",,";
            }
            // The Sun at TCA says why a pass is not visible, so it is always given.
            out += ',' + OneDecimal(pass.sunElevation);
            // Empty for a satellite without a standard magnitude, and without a visible part.
            out += ',' + (pass.magnitude ? OneDecimal(*pass.magnitude) : std::string());
            out += ',';
            if (pass.brightestMagnitude) {
                out += OneDecimal(*pass.brightestMagnitude) + ',' + IsoUtc(pass.brightestAt);
            } else {
                out += ',';
            }
        }
        if (context_.radios)
            out += ',' + CsvDownlinkFields(RadiosOf(*context_.radios, pass.catalog));
        if (context_.localColumns) {
            for (const long long at : {pass.aos, pass.tca, pass.los}) {
                out += ',';
                out += context_.scale.IsoLocal(at);
            }
        }
        out += '\n';
        return out;
    }

    void Put(std::string& out, const PassFacts&, const std::string& body) override { out += body; }

    void End(std::string&) override {}

private:
    const ExportContext& context_;
};

}  // namespace

std::unique_ptr<PassWriter> MakeCsvWriter(const ExportContext& context) {
    return std::make_unique<CsvPassWriter>(context);
}

std::string WriteCsv(const ExportContext& context, const std::vector<PassFacts>& passes) {
    CsvPassWriter writer(context);
    return WriteAll(writer, passes);
}

}  // namespace tav
