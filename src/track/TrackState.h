#pragma once
// One chosen satellite at one instant: where it is, its pass, and the
// frequencies corrected for its Doppler shift. What --once prints, the
// screen shows and the station is handed.

#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/UtcTime.h"
#include "track/PassBoard.h"
#include "track/TrackModel.h"

namespace tav {

struct Frequencies {
    std::optional<double> downlinkMHz, uplinkMHz;  // as the satellite hears and sends them
    bool inverting = false;
};

// One of a satellite's transmitters now, its frequencies Doppler-corrected.
struct TransmitterNow {
    std::string description, mode;
    std::optional<double> downlinkMHz, uplinkMHz;
    bool chosen = false;  // the one the radio works
};

struct SatelliteNow {
    std::string name;  // UTF-8
    std::string catalog;
    BoardEntry entry;  // the pass now up, else the next
    SatelliteLook look;
    SkyAt sky;                                 // its light and the Sun's elevation here
    std::optional<double> downlinkMHz;         // received here
    std::optional<double> uplinkMHz;           // to transmit from here
    std::vector<TransmitterNow> transmitters;  // with a transmitter file
    // Days from its elements' epoch to the instant (negative: the epoch is
    // later); none when the epoch is no date.
    std::optional<double> elementAgeDays;
    // Its visual magnitude while sunlit in a dark sky, with a standard magnitude; else none.
    std::optional<double> magnitude;
};

// Elements more than maxAgeDays from the instant either way, or of no date;
// never with maxAgeDays 0.
bool ElementsStale(const std::optional<double>& ageDays, double maxAgeDays);

SatelliteNow SatelliteAt(const TrackModel& model, const TrackSets& table, const BoardEntry& entry,
                         UtcInstant at, const Frequencies& frequencies);
// The board as the screen lists it: every row named, and only the row at
// placed (index in board, -1: none): the list shows names and passes alone.
std::vector<SatelliteNow> BoardSatellites(const TrackModel& model, const TrackSets& table,
                                          const std::vector<BoardEntry>& board, UtcInstant at,
                                          const Frequencies& frequencies, int placed);
std::vector<SatelliteNow> SatellitesAt(const TrackModel& model, const TrackSets& table,
                                       const std::vector<BoardEntry>& board, UtcInstant at,
                                       const Frequencies& frequencies);

// The predictable sets that the patterns choose (all of them without a
// pattern); the other slots are made unpredictable so that no search takes them.
TrackSets ChosenSets(const TrackSets& table, const std::vector<std::string>& patterns,
                     std::vector<int>& slots);

// "NASA50.TXT: 50 sets, 3256 to 3257 days old" for the chosen slots at that instant.
std::string DescribeSets(const std::string& file, const TrackSets& table,
                         const std::vector<int>& slots, UtcInstant at);
// Whether any of the chosen slots' elements are stale at that instant.
bool AnySetStale(const TrackSets& table, const std::vector<int>& slots, UtcInstant at,
                 double maxAgeDays);

}  // namespace tav
