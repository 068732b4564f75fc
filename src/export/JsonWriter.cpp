#include "export/JsonWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace tav {

namespace {

// The value the csv prints, as a number: one decimal.
double Tenths(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

// A location value as the settings show it (8.9, not 8.899999618530273);
// longitudes east of 180 become negative, as other programs read them.
// The catalogue number as a number, null when the file gives none (or gives a
// run of digits no catalogue reaches).
nlohmann::ordered_json CatalogNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 18) return nullptr;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return nullptr;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

double SingleAsDecimal(float value, bool longitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    double decimal = std::strtod(text, nullptr);
    if (longitude && decimal > 180.0) {
        std::snprintf(text, sizeof text, "%.7g", decimal - 360.0);
        decimal = std::strtod(text, nullptr);
    }
    return decimal;
}

}  // namespace

namespace {

using json = nlohmann::ordered_json;

// Names are UTF-8 already; a byte that is not would be replaced, never thrown on.
std::string Dumped(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

// The document is written by hand around the library's objects: the head
// first, then each pass as the array's next element, indented as one dump of
// the whole document would indent it.
class JsonPassWriter : public PassWriter {
public:
    explicit JsonPassWriter(const ExportContext& context) : context_(context) {}

    void Begin(std::string& out) override {
        // Keys in the order the csv has its columns.
        json document;
        document["observer"] = {
            {"longitude", SingleAsDecimal(context_.qth.longitude, true)},
            {"latitude", SingleAsDecimal(context_.qth.latitude, false)},
            {"locator", MaidenheadLocator(context_.qth)},
        };
        document["window"] = {
            {"start", IsoUtc(UnixSeconds(context_.startUtc))},
            {"end", IsoUtc(UnixSeconds(context_.endUtc))},
        };
        if (context_.localColumns) document["window"]["time_zone"] = context_.scale.Name();
        json elements = {
            {"file", TextToUtf8(context_.elementFile)},
            {"sets_read", context_.setsRead},
            {"sets_predictable", context_.setsPredictable},
            {"oldest_epoch", nullptr},
            {"newest_epoch", nullptr},
        };
        if (context_.setsDated > 0) {
            elements["oldest_epoch"] = IsoUtc(UnixSeconds(context_.oldestEpochUtc));
            elements["newest_epoch"] = IsoUtc(UnixSeconds(context_.newestEpochUtc));
        }
        document["elements"] = elements;
        std::string head = Dumped(document);
        head.resize(head.size() - 2);  // the closing "\n}"
        out += head;
        out += ",\n  \"passes\": [";
    }

    std::string Body(const PassFacts& pass) const override {
        json item = {
            {"satellite", pass.name},
            {"catalog", CatalogNumber(pass.catalog)},
            {"aos_utc", IsoUtc(pass.aos)},
            {"tca_utc", IsoUtc(pass.tca)},
            {"los_utc", IsoUtc(pass.los)},
            {"duration_s", pass.durationSeconds},
            {"max_elevation_deg", Tenths(pass.maxElevation)},
            {"aos_azimuth_deg", Tenths(pass.aosAzimuth)},
            {"tca_azimuth_deg", Tenths(pass.tcaAzimuth)},
            {"los_azimuth_deg", Tenths(pass.losAzimuth)},
            {"element_age_days", Tenths(pass.elementAgeDays)},
            {"flags", FlagNames(pass)},
        };
        if (context_.localColumns) {
            item["aos_local"] = context_.scale.IsoLocal(pass.aos);
            item["tca_local"] = context_.scale.IsoLocal(pass.tca);
            item["los_local"] = context_.scale.IsoLocal(pass.los);
        }
        std::string body;
        for (const char c : Dumped(item)) {
            body += c;
            if (c == '\n') body += "    ";
        }
        return body;
    }

    void Put(std::string& out, const PassFacts&, const std::string& body) override {
        out += any_ ? ",\n    " : "\n    ";
        any_ = true;
        out += body;
    }

    void End(std::string& out) override { out += any_ ? "\n  ]\n}\n" : "]\n}\n"; }

private:
    const ExportContext& context_;
    bool any_ = false;
};

}  // namespace

std::unique_ptr<PassWriter> MakeJsonWriter(const ExportContext& context) {
    return std::make_unique<JsonPassWriter>(context);
}

std::string WriteJson(const ExportContext& context, const std::vector<PassFacts>& passes) {
    JsonPassWriter writer(context);
    return WriteAll(writer, passes);
}

}  // namespace tav
