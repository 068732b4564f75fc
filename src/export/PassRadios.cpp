/*
 * Looks up a satellite's transmitters and writes them as two csv fields or as a json array. Both
 * writers accept a null pointer, which is what RadiosOf returns for an unknown satellite, so its
 * result can be handed straight on.
 */
#include "export/PassRadios.h"

#include <nlohmann/json.hpp>

#include "export/CsvWriter.h"

namespace tav {

namespace {

using json = nlohmann::ordered_json;

// A missing frequency is written as null, so the key is present in every entry.
json MhzValue(const std::optional<double>& mhz) { return mhz ? json(*mhz) : json(nullptr); }

}  // namespace

const SatelliteRadios* RadiosOf(const RadiosByCatalog& radios, const std::string& catalog) {
    if (catalog.empty()) return nullptr;
    const auto found = radios.find(catalog);
    return found == radios.end() ? nullptr : &found->second;
}

std::string MhzText(double mhz) { return json(mhz).dump(); }

std::string CsvDownlinkFields(const SatelliteRadios* radios) {
    const ListedTransmitter* downlink = radios ? radios->Downlink() : nullptr;
    // The lone comma keeps both columns, empty, so that the fields after them do not shift.
    if (!downlink || !downlink->downlinkMHz) return ",";
    return MhzText(*downlink->downlinkMHz) + "," + CsvField(downlink->mode);
}

std::string JsonTransmitters(const SatelliteRadios* radios, int indent) {
    json list = json::array();
    if (radios) {
        for (const ListedTransmitter& t : radios->transmitters) {
            list.push_back({{"description", t.description},
                            {"mode", t.mode.empty() ? json(nullptr) : json(t.mode)},
                            {"downlink_mhz", MhzValue(t.downlinkMHz)},
                            {"uplink_mhz", MhzValue(t.uplinkMHz)},
                            {"invert", t.invert},
                            {"alive", t.alive}});
        }
    }
    // Text from the file is UTF-8 already; a byte that is not is replaced, never thrown on.
    const std::string dumped = list.dump(2, ' ', false, json::error_handler_t::replace);
    // A line break within a string is escaped in the dump, so each '\n' here ends a line of the
    // layout. With an indent of 4, an entry nested by 2 starts at column 6.
    std::string out;
    const std::string margin(static_cast<std::size_t>(indent), ' ');
    for (const char c : dumped) {
        out += c;
        if (c == '\n') out += margin;
    }
    return out;
}

}  // namespace tav
