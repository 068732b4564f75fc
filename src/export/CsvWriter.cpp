#include "export/CsvWriter.h"

#include <cmath>

#include "platform/NumberText.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

// Printable ASCII without a comma or a quote is its own field, the usual name.
bool PlainField(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == ',' || c == '"') return false;
    }
    return true;
}

void AppendField(std::string& out, const std::string& text) {
    if (PlainField(text)) {
        out += text;
    } else {
        out += CsvField(text);
    }
}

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

// Enough for a row with visibility, radios and local times, so one allocation serves.
constexpr std::size_t kRowRoom = 384;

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

    // Built in one string with room for a row, each field added in place.
    std::string Body(const PassFacts& pass) const override {
        std::string out;
        out.reserve(kRowRoom);
        const auto time = [&out](long long at) {
            AppendIsoUtc(out, at);
            out += ',';
        };
        const auto tenths = [&out](double value) {
            AppendOneDecimal(out, value);
            out += ',';
        };
        AppendField(out, pass.name);
        out += ',';
        AppendField(out, pass.catalog);
        out += ',';
        if (!context_.stations.empty()) {
            AppendField(out, pass.station);
            out += ',';
        }
        time(pass.aos);
        time(pass.tca);
        time(pass.los);
        AppendPadded(out, pass.durationSeconds, 0);
        out += ',';
        tenths(pass.maxElevation);
        tenths(PrintedAzimuth(pass.aosAzimuth, 1));
        tenths(PrintedAzimuth(pass.tcaAzimuth, 1));
        tenths(PrintedAzimuth(pass.losAzimuth, 1));
        // An epoch that is no date has no age to show.
        if (std::isfinite(pass.elementAgeDays)) AppendOneDecimal(out, pass.elementAgeDays);
        out += ',';
        bool first = true;
        ForEachFlag(pass, [&](std::string_view name) {
            if (!first) out += '|';
            first = false;
            out += name;
        });
        if (context_.visibility) {
            out += ',';
            if (pass.visible) {
                time(pass.visibleStart);
                time(pass.visibleEnd);
                AppendOneDecimal(out, pass.visibleMaxElevation);
            } else {
                out += ",,";
            }
            // The Sun at TCA says why a pass is not visible, so it is always given.
            out += ',';
            AppendOneDecimal(out, pass.sunElevation);
            // Empty for a satellite without a standard magnitude, and without a visible part.
            out += ',';
            if (pass.magnitude) AppendOneDecimal(out, *pass.magnitude);
            out += ',';
            if (pass.brightestMagnitude) {
                tenths(*pass.brightestMagnitude);
                AppendIsoUtc(out, pass.brightestAt);
            } else {
                out += ',';
            }
        }
        if (context_.radios) {
            out += ',';
            out += CsvDownlinkFields(RadiosOf(*context_.radios, pass.catalog));
        }
        if (context_.localColumns) {
            for (const long long at : {pass.aos, pass.tca, pass.los}) {
                out += ',';
                context_.scale.AppendIsoLocal(out, at);
            }
        }
        out += '\n';
        return out;
    }

    void Put(std::string& out, const PassFacts&, const std::string& body) override { out += body; }

    void End(std::string&) override {}

private:
    // Held by reference: the context must outlive the writer.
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
