#include "export/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/Cp437.h"
#include "platform/NumberText.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

// The value the csv prints, as a number: one decimal.
double Tenths(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

// A location value as the settings show it (8.9, not 8.899999618530273);
// longitudes east of 180 become negative, as other programs read them.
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

std::optional<std::uint64_t> CatalogValue(const std::string& digits) {
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// CatalogNumber's dump, without making the library's value for each pass.
void AppendCatalog(std::string& out, const std::string& digits) {
    const std::optional<std::uint64_t> value = CatalogValue(digits);
    if (!value) {
        out += "null";
        return;
    }
    char text[24];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, *value);
    out.append(text, static_cast<std::size_t>(result.ptr - text));
}

}  // namespace

nlohmann::ordered_json CatalogNumber(const std::string& digits) {
    const std::optional<std::uint64_t> value = CatalogValue(digits);
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

namespace {

using json = nlohmann::ordered_json;

// Names are UTF-8 already; a byte that is not would be replaced, never thrown on.
std::string Dumped(const json& value) {
    return EscapeC1InJson(value.dump(2, ' ', false, json::error_handler_t::replace));
}

// A string as the library writes it: plain printable ASCII as it is, anything else escaped (and
// bytes that are not UTF-8 replaced) by the library itself.
void AppendString(std::string& out, const std::string& value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += Dumped(json(value));
        return;
    }
    out += '"';
    out += value;
    out += '"';
}

// A value of Tenths as the library writes it: one decimal for the magnitudes a pass has (its
// shortest form that reads back the same), null for no number.
void AppendTenths(std::string& out, double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        out += Dumped(json(value));
        return;
    }
    AppendFixed(out, value, 1);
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
        const bool height = !context_.model->OutputName().empty() && context_.model->TakesHeight();
        if (context_.stations.empty()) {
            document["observer"] = {
                {"longitude", SingleAsDecimal(PrintedQth(context_).longitude, true)},
                {"latitude", SingleAsDecimal(PrintedQth(context_).latitude, false)},
                {"locator", LocatorOf(context_)},
            };
            if (!context_.stationName.empty()) {
                document["observer"]["station"] = context_.stationName;
            }
        } else {
            // A run of several stations: each one as the observer would be, named; each pass
            // says whose it is.
            json stations = json::array();
            for (const RunStation& station : context_.stations) {
                json entry = {
                    {"name", station.name},
                    {"longitude", SingleAsDecimal(station.qth.longitude, true)},
                    {"latitude", SingleAsDecimal(station.qth.latitude, false)},
                    {"locator", LocatorOf(station)},
                };
                if (height) entry["altitude_m"] = station.altitudeM;
                stations.push_back(entry);
            }
            document["stations"] = stations;
        }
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
        if (!context_.model->OutputName().empty()) {
            elements["model"] = std::string(context_.model->OutputName());
            elements["sets_without_bstar"] = context_.setsWithoutBstar;
            if (height && context_.stations.empty()) {
                document["observer"]["altitude_m"] = context_.observer.heightM;
            }
        }
        document["elements"] = elements;
        std::string head = Dumped(document);
        head.resize(head.size() - 2);  // the closing "\n}"
        out += head;
        out += ",\n  \"passes\": [";
    }

    // Written by hand, a field at a time, in the library's own layout: building and dumping an
    // object per pass cost more than finding the pass.
    std::string Body(const PassFacts& pass) const override {
        std::string body = "{";
        body.reserve(1024);  // a pass with visibility, so one allocation serves
        const auto key = [&body](const char* name) {
            if (body.size() > 1) body += ',';
            body += "\n      \"";
            body += name;
            body += "\": ";
        };
        const auto text = [&](const char* name, const std::string& value) {
            key(name);
            AppendString(body, value);
        };
        const auto tenths = [&](const char* name, double value) {
            key(name);
            AppendTenths(body, Tenths(value));
        };
        // A time is plain ASCII: quoted as it is.
        const auto time = [&](long long at) {
            body += '"';
            AppendIsoUtc(body, at);
            body += '"';
        };
        text("satellite", pass.name);
        key("catalog");
        AppendCatalog(body, pass.catalog);
        if (!context_.stations.empty()) text("station", pass.station);
        key("aos_utc");
        time(pass.aos);
        key("tca_utc");
        time(pass.tca);
        key("los_utc");
        time(pass.los);
        key("duration_s");
        AppendPadded(body, pass.durationSeconds, 0);
        tenths("max_elevation_deg", pass.maxElevation);
        tenths("aos_azimuth_deg", PrintedAzimuth(pass.aosAzimuth, 1));
        tenths("tca_azimuth_deg", PrintedAzimuth(pass.tcaAzimuth, 1));
        tenths("los_azimuth_deg", PrintedAzimuth(pass.losAzimuth, 1));
        tenths("element_age_days", pass.elementAgeDays);
        key("flags");
        bool anyFlag = false;
        ForEachFlag(pass, [&](std::string_view name) {
            body += anyFlag ? ",\n        \"" : "[\n        \"";
            anyFlag = true;
            body += name;  // plain ASCII
            body += '"';
        });
        body += anyFlag ? "\n      ]" : "[]";
        if (context_.visibility) {
            // A time or a tenths value where it is known, null where not.
            const auto timeOrNull = [&](const char* name, bool known, long long at) {
                key(name);
                if (known) {
                    time(at);
                } else {
                    body += "null";
                }
            };
            const auto tenthsOrNull = [&](const char* name, const std::optional<double>& value) {
                key(name);
                if (value) {
                    AppendTenths(body, Tenths(*value));
                } else {
                    body += "null";
                }
            };
            timeOrNull("visible_start_utc", pass.visible, pass.visibleStart);
            timeOrNull("visible_end_utc", pass.visible, pass.visibleEnd);
            tenthsOrNull("visible_max_elevation_deg",
                         pass.visible ? std::optional(pass.visibleMaxElevation) : std::nullopt);
            tenths("sun_elevation_deg", pass.sunElevation);
            // null for a satellite without a standard magnitude, and without a visible part.
            tenthsOrNull("magnitude", pass.magnitude);
            tenthsOrNull("brightest_magnitude", pass.brightestMagnitude);
            timeOrNull("brightest_utc", pass.brightestMagnitude.has_value(), pass.brightestAt);
        }
        if (context_.radios) {
            key("transmitters");
            body += JsonTransmitters(RadiosOf(*context_.radios, pass.catalog), 6);
        }
        if (context_.localColumns) {
            text("aos_local", context_.scale.IsoLocal(pass.aos));
            text("tca_local", context_.scale.IsoLocal(pass.tca));
            text("los_local", context_.scale.IsoLocal(pass.los));
        }
        body += "\n    }";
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
