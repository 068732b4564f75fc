#pragma once
// The live screen's loop: the clock, the passes, the followed satellite, the
// keys and the station, drawn once a second of the tracking clock and
// waiting in the kernel in between.

#include <optional>
#include <vector>

#include "core/ElementSet.h"
#include "track/PassAlarms.h"
#include "track/PassBoard.h"
#include "track/PassWatch.h"
#include "track/StationLink.h"
#include "track/TrackClock.h"
#include "track/TrackModel.h"
#include "track/TrackScreen.h"
#include "track/TrackState.h"
#include "track/TransmitterBook.h"

namespace tav {

struct LiveSetup {
    const TrackModel* model = nullptr;
    const TrackSets* table = nullptr;
    std::vector<int> slots;
    TrackClock clock;
    int rateHz = 1;
    ScreenInput screen;  // the fixed parts: local time, observer, elements, frequencies, colours
    StationLink* station = nullptr;
    // With a transmitter file: each satellite's transmitters, the choice and
    // the tuning the keys make. Null: --downlink and --uplink serve all.
    TransmitterBook* book = nullptr;
    PassAlarms* alarms = nullptr;  // none: nothing is done at AOS and LOS
    MagnitudeLawOf magnitudes;     // empty: no magnitudes file
};

// What the station is handed for the followed satellite: the chosen
// transmitter of the book, else the frequencies.
StationTarget TargetOf(const SatelliteNow& followed, UtcInstant now, const Frequencies& frequencies,
                       const TransmitterBook* book = nullptr);

// The tuning steps the keys cycle through, Hz.
inline constexpr double kTuneSteps[] = {10.0, 100.0, 1000.0};

struct Followed {
    int index = -1;       // in the board, -1: none
    bool chosen = false;  // by Enter, not by the clock
};

// The live screen's state without the terminal: what the clock and the keys
// do to the passes, the followed satellite, the screen and the station.
class LiveSession {
public:
    explicit LiveSession(const LiveSetup& setup);
    // Brings everything to the clock's reading now; the station
    // is handed the followed satellite when its turn of --rate has come. True
    // when the screen is to be drawn again.
    bool Tick(UtcInstant now);
    // A key as TrackTerminal gives it; false for q.
    bool Key(int key);
    const ScreenInput& Screen() const { return screen; }
    UtcInstant NextFollow() const { return nextFollow; }
    double TuneStep() const { return kTuneSteps[tuneStep]; }

private:
    long FollowedCatalog() const;
    void Describe();

    const LiveSetup& setup;
    PassBoard passes;
    ScreenInput screen;
    std::vector<BoardEntry> board;
    Followed followed;
    std::optional<int> chosenSlot;
    int cursor = 0;
    int tuneStep = 0;  // in kTuneSteps
    int skySlot = -1;
    DayNumber skyAos;
    std::optional<long long> drawnSecond;  // the Unix second last drawn
    UtcInstant nextFollow;
    bool dirty = true;
    PassWatch watch;
};

// Runs until q, Ctrl+C, SIGTERM or SIGHUP; the exit status (0 for q, 128 +
// the signal otherwise, 1 when no terminal could be opened).
int RunLive(const LiveSetup& setup);

}  // namespace tav
