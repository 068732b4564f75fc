#pragma once
// The transmitter list public satellite databases publish: a JSON array, one
// object per transmitter, with norad_cat_id, description, alive, status, type,
// uplink_low, uplink_high, downlink_low, downlink_high, mode, uplink_mode,
// invert and baud. Frequencies are in Hz and null when absent; other fields
// are ignored. A record that cannot be used is skipped and counted.
//
// The default file is TRANSMIT.JSN in the data folder, in any letter case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

inline constexpr std::string_view kTransmitterFileName = "TRANSMIT.JSN";

struct Transmitter {
    long catalogNumber = 0;
    std::string description;
    bool alive = true;
    std::string status;  // "active", "inactive", "invalid"; empty when not given
    std::string type;    // "Transmitter", "Transceiver", "Transponder"
    // A band edge in Hz; a single frequency has only its low edge.
    std::optional<double> uplinkLowHz, uplinkHighHz, downlinkLowHz, downlinkHighHz;
    std::string mode, uplinkMode;  // as the list writes them ("FM", "USB", "BPSK", ...)
    bool invert = false;           // a transponder whose uplink's top comes down at the bottom
    std::optional<double> baud;

    // Alive and not marked inactive or invalid.
    bool Live() const;
};

struct TransmitterList {
    std::vector<Transmitter> transmitters;  // in the file's order
    int skipped = 0;                        // records that could not be used
    std::string problem;                    // why the text is no list at all; "" when it is
};

// Any bytes give a list or a problem, never a failure.
TransmitterList ParseTransmitters(std::string_view text);

// The file read whole (under the data files' size cap) and parsed; a file that
// cannot be read gives its reason as the problem.
TransmitterList ReadTransmitterFile(const std::string& hostPath);

// TRANSMIT.JSN in the data folder, or "" when there is none.
std::string FindTransmitterFile(const std::string& folderHostPath);

}  // namespace tav
