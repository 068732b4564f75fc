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

std::string WriteJson(const ExportContext& context, const std::vector<PassFacts>& passes) {
    // Keys in the order the csv has its columns.
    using json = nlohmann::ordered_json;
    json document;
    document["observer"] = {
        {"longitude", SingleAsDecimal(context.qth.longitude, true)},
        {"latitude", SingleAsDecimal(context.qth.latitude, false)},
        {"locator", MaidenheadLocator(context.qth)},
    };
    document["window"] = {
        {"start", IsoUtc(UnixSeconds(context.startUtc))},
        {"end", IsoUtc(UnixSeconds(context.endUtc))},
    };
    if (context.localColumns) document["window"]["time_zone"] = context.scale.Name();
    json elements = {
        {"file", TextToUtf8(context.elementFile)},
        {"sets_read", context.setsRead},
        {"sets_predictable", context.setsPredictable},
        {"oldest_epoch", nullptr},
        {"newest_epoch", nullptr},
    };
    if (context.setsPredictable > 0) {
        elements["oldest_epoch"] = IsoUtc(UnixSeconds(context.oldestEpochUtc));
        elements["newest_epoch"] = IsoUtc(UnixSeconds(context.newestEpochUtc));
    }
    if (context.model == PassModel::Sgp4) {
        elements["model"] = "SGP4";
        elements["sets_without_bstar"] = context.setsWithoutBstar;
        document["observer"]["altitude_m"] = context.altitudeM;
    }
    document["elements"] = elements;
    json list = json::array();
    for (const PassFacts& pass : passes) {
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
        if (context.localColumns) {
            item["aos_local"] = context.scale.IsoLocal(pass.aos);
            item["tca_local"] = context.scale.IsoLocal(pass.tca);
            item["los_local"] = context.scale.IsoLocal(pass.los);
        }
        list.push_back(std::move(item));
    }
    document["passes"] = std::move(list);
    // Names are UTF-8 already; a byte that is not would be replaced, never thrown on.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace tav
