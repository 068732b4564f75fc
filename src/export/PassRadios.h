#pragma once
// A satellite's transmitters as tav-list's formats give them: json lists them
// with each pass, csv gives the downlink a run listens on, and a track's
// received frequency follows that downlink. The lists are made above this
// layer, from the transmitter file.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tav {

struct ListedTransmitter {
    std::string description;
    std::string mode;                   // as the file writes it
    std::optional<double> downlinkMHz;  // the band's low edge or the single frequency
    std::optional<double> uplinkMHz;
    bool invert = false;
    bool alive = true;  // live: alive and not marked inactive
};

struct SatelliteRadios {
    std::vector<ListedTransmitter> transmitters;  // in the file's order
    // The downlink listened on: index into transmitters, or none.
    std::optional<std::size_t> downlink;

    const ListedTransmitter* Downlink() const {
        return downlink ? &transmitters[*downlink] : nullptr;
    }
};

// By catalogue number as ElementSet::catalogNumber writes it (digits, no leading zeros).
using RadiosByCatalog = std::map<std::string, SatelliteRadios>;

// The satellite's radios, or nothing when it has none in the list (or no number).
const SatelliteRadios* RadiosOf(const RadiosByCatalog& radios, const std::string& catalog);

// A frequency in MHz as csv and json both write it: the shortest digits that
// read back as the same value (436.795, 145.8).
std::string MhzText(double mhz);

// "downlink_mhz,mode" of the chosen downlink, or "," without one; csv quoting applied.
std::string CsvDownlinkFields(const SatelliteRadios* radios);

// The json array of the satellite's transmitters ("[]" without any), its lines
// indented by indent spaces past the first, as a dump of the whole document
// would place it.
std::string JsonTransmitters(const SatelliteRadios* radios, int indent);

}  // namespace tav
