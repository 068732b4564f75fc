#pragma once
// tav-list's transmitter file: the one --transmitters names, else TRANSMIT.JSN
// in the data folder of ZEVIRI.SQF; read once, turned into what the formats
// write, and --mode's choice of satellites.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchOptions.h"
#include "companion/Transmitters.h"
#include "core/ElementSet.h"
#include "core/Settings.h"
#include "export/PassRadios.h"

namespace tav {

struct TransmitterPlan {
    std::string path;  // the file in use; "" when the run has none
    RadiosByCatalog radios;
    // --mode: the catalogue numbers with a live transmitter of that mode.
    std::set<std::string> withMode;

    bool InUse() const { return !path.empty(); }
    // Whether --mode (when given) keeps the set.
    bool Keeps(const BatchOptions& options, const ElementSet& set) const {
        return !options.mode || withMode.count(set.catalogNumber) > 0;
    }
};

// A live transmitter of this mode: its mode as the file writes it, or the
// radio mode that mode maps to (FM keeps AFSK and GMSK too), in any letter case.
bool HasMode(const Transmitter& transmitter, std::string_view mode);

// Each satellite's transmitters, and the downlink it is listened on: the first
// live one, or with a mode the first of that very mode, else the first whose
// radio mode it is.
RadiosByCatalog RadiosFrom(const std::vector<Transmitter>& transmitters, std::string_view mode);

// Whether the run reads a transmitter file: --mode, --track or a precise format.
bool WantsTransmitters(const BatchOptions& options);

// Finds and reads the file into plan, the skipped records said on stderr; 0,
// or the exit status after the message ("tav-list: FILE: what").
int LoadTransmitterPlan(const BatchOptions& options, const Settings& settings,
                        TransmitterPlan& plan);

}  // namespace tav
