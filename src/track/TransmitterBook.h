#pragma once
// Each chosen satellite's transmitters as tav-track works them: which one is
// in use (the first live downlink, until the operator picks another), how far
// the operator has tuned across its passband, and what the radio is set to
// for it. The choice and the tuning are kept per satellite for the run.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "companion/Transmitters.h"
#include "track/TrackState.h"

namespace tav {

struct Channel {
    std::string description, mode, uplinkMode;
    // The passband's middle (or the single frequency) at the satellite.
    std::optional<double> downlinkMHz, uplinkMHz;
    double halfWidthHz = 0.0;  // how far tuning goes either side; 0: a single frequency
    bool inverting = false;
    std::optional<double> toneHz;  // CTCSS on the uplink
};

class TransmitterBook {
public:
    // list: the transmitter file's records (empty without a file). manual:
    // --downlink/--uplink; with override it is every satellite's only
    // channel, else it serves the satellites the file knows nothing live of.
    // toneHz: --tone, in place of any tone a description gives.
    TransmitterBook(const std::vector<Transmitter>& list, const Frequencies& manual, bool override,
                    std::optional<double> toneHz);

    const std::vector<Channel>& Channels(long catalog) const;
    int Chosen(long catalog) const;  // index in Channels, -1: none
    const Channel* ChosenChannel(long catalog) const;
    void Next(long catalog);  // the next channel, round the list
    double TuneHz(long catalog) const;
    // Moves the point in the passband, kept within it.
    void AddTuneHz(long catalog, double hz);
    void ResetTune(long catalog);

    // Fills s.transmitters and s's downlink and uplink from the chosen one,
    // Doppler-corrected for s's range rate now.
    void Describe(SatelliteNow& s) const;

private:
    std::map<long, std::vector<Channel>> channels;
    std::vector<Channel> manualOnly;  // served where the file has nothing
    std::map<long, int> chosen;
    std::map<long, double> tune;
};

// The catalogue number of a satellite's digits, 0 when there are none.
long CatalogOf(const SatelliteNow& s);

}  // namespace tav
