/*
 * Runs the live screen as one loop. RunLive reads the clock, lets LiveSession::Tick update the
 * passes, the followed satellite and the station, draws if Tick says so, then sleeps until a key
 * or the next due instant. Key changes the session's state and marks it dirty, so the result is
 * seen on the Tick that follows. The book, the alarms and the magnitudes are optional and tested
 * before use; the model, the table and the station must be set.
 */
#include "track/TrackLive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/TimeScale.h"
#include "sky/PassVisibility.h"
#include "track/MapPanel.h"
#include "track/PassBoard.h"
#include "track/PassTimes.h"
#include "track/TrackTerminal.h"

namespace tav {

namespace {

// At a high --speed the screen is still drawn at most ten times a real second.
constexpr double kFastestRedraw = 0.1;

// How far h, j, k and l turn the rotator by hand.
constexpr double kNudgeDegrees = 5.0;

// The chosen satellite while it is on the board; else the first one up, else the next to rise.
Followed FollowedOf(const std::vector<BoardEntry>& board, const std::optional<int>& chosenSlot) {
    Followed followed;
    // A choice counts only while its entry has a pass. The caller's chosenSlot is left alone, so a
    // satellite that drops out is followed again once it has a pass.
    for (std::size_t i = 0; chosenSlot && i < board.size(); ++i) {
        if (board[i].slot == *chosenSlot && board[i].hasPass) {
            return {static_cast<int>(i), true};
        }
    }
    // Only the front entry is tried, so this relies on the board's order: satellites that are up
    // first, then the next to rise.
    if (!board.empty() && board.front().hasPass) followed.index = 0;
    return followed;
}

std::vector<SkyPoint> SkyTrack(const TrackModel& model, const PrecisePass& pass) {
    std::vector<SkyPoint> track;
    for (const TrackPoint& point : model.Track(pass, PlotStepSeconds(pass))) {
        track.push_back({point.azimuth, point.elevation});
    }
    return track;
}

}  // namespace

StationTarget TargetOf(const SatelliteNow& followed, UtcInstant now, const Frequencies& frequencies,
                       const TransmitterBook* book) {
    StationTarget target;
    target.valid = true;
    target.satellite = followed.name;
    target.now = now;
    target.up = followed.entry.up;
    target.azimuth = followed.look.azimuth;
    target.elevation = followed.look.elevation;
    target.rangeRateKmS = followed.look.rangeRateKmS;
    target.hasPass = followed.entry.hasPass;
    if (target.hasPass) {
        const PrecisePass& pass = followed.entry.pass;
        target.pass = pass;
        target.aos = NearestSecondOf(AosOf(pass));
        target.los = NearestSecondOf(LosOf(pass));
        target.maxElevation = pass.maxElevation;
        target.aosAzimuth = pass.aosAzimuth;
        target.endsAfter = pass.noLos;  // no LOS to steer to
    }
    target.downlinkMHz = followed.downlinkMHz;
    target.uplinkMHz = followed.uplinkMHz;
    target.inverting = frequencies.inverting;
    target.nominalDownlinkMHz = frequencies.downlinkMHz;
    target.nominalUplinkMHz = frequencies.uplinkMHz;
    // With a book, its channel replaces the nominal frequencies set just above, even with nothing.
    // Tick runs Describe over the board before calling this, so the book has already seen
    // followed.
    if (book) {
        const long catalog = CatalogOf(followed);
        const Channel* channel = book->ChosenChannel(catalog);
        // A satellite without a transmitter leaves the radio alone.
        target.nominalDownlinkMHz = channel ? channel->downlinkMHz : std::nullopt;
        target.nominalUplinkMHz = channel ? channel->uplinkMHz : std::nullopt;
        target.inverting = channel && channel->inverting;
        target.tuneHz = book->TuneHz(catalog);
        if (channel) {
            target.mode = channel->mode;
            target.uplinkMode = channel->uplinkMode;
            target.toneHz = channel->toneHz;
        }
    }
    return target;
}

// The setup is held by reference and must outlive the session; its screen part is copied, because
// Tick and Key write to it.
LiveSession::LiveSession(const LiveSetup& setup)
    : setup(setup), passes(*setup.model, setup.slots), screen(setup.screen) {
    screen.simulated = setup.clock.Simulated();
    screen.speed = setup.clock.Speed();
}

// Returns -1 when nobody is followed, which callers test before touching the book. The bounds
// check is against screen.board, which is rebuilt on fewer ticks than followed is.
long LiveSession::FollowedCatalog() const {
    if (followed.index < 0 || followed.index >= static_cast<int>(screen.board.size())) return -1;
    return CatalogOf(screen.board[static_cast<std::size_t>(followed.index)]);
}

void LiveSession::Describe() {
    if (!setup.book) return;
    for (SatelliteNow& s : screen.board) setup.book->Describe(s);
    screen.tuneStepHz = TuneStep();
}

bool LiveSession::Tick(UtcInstant now) {
    const TrackModel& model = *setup.model;
    const DayNumber day = DayNumberOf(now);
    board = passes.At(now);
    followed = FollowedOf(board, chosenSlot);
    // The board can shrink between ticks. The inner max keeps the upper limit at 0 for an empty
    // board, since clamp needs its limits in order.
    cursor = std::clamp(cursor, 0, std::max(0, static_cast<int>(board.size()) - 1));
    // drawnSecond starts empty and so differs from any second, and a follow instant within a
    // second already drawn updates the station without a redraw.
    const bool drawNow = dirty || UnixSecondOf(now) != drawnSecond;
    const bool followNow = now >= nextFollow;
    if (drawNow || followNow) {
        screen.now = now;
        screen.board =
            BoardSatellites(model, *setup.table, board, now, screen.frequencies, followed.index);
        screen.followed = followed.index;
        if (followed.index >= 0 && setup.magnitudes) {
            SatelliteNow& s = screen.board[static_cast<std::size_t>(followed.index)];
            const int slot = board[static_cast<std::size_t>(followed.index)].slot;
            // Seen only while sunlit in a dark sky, as tav-list's track rows.
            if (s.sky.light == Illumination::Sunlit &&
                s.sky.sunElevationDeg < VisibilityOptions{}.twilightDeg)
                s.magnitude =
                    model.MagnitudeOf(slot, day, setup.magnitudes(SetOfSlot(*setup.table, slot)));
        }
        screen.chosen = followed.chosen;
        screen.cursor = cursor;
        if (setup.alarms != nullptr) {
            for (const PassEvent& event : watch.Step(screen.board, followed.index, now)) {
                setup.alarms->Handle(event);
            }
        }
    }
    // Polled on every tick, not just when the board is rebuilt. drawNow is already decided here,
    // so a changed line forces the redraw through dirty.
    if (setup.alarms != nullptr) {
        setup.alarms->Poll();
        if (screen.alarmLine != setup.alarms->Line() ||
            screen.alarmFault != setup.alarms->Fault()) {
            screen.alarmLine = setup.alarms->Line();
            screen.alarmFault = setup.alarms->Fault();
            dirty = true;
        }
    }
    // The knob is read before Describe and Follow, so a turn reaches both the screen and the
    // station's target in this same tick.
    if (followNow) {
        // The radio's knob turned by hand is the operator's tuning from now on.
        if (const double knob = setup.station->TakeKnobHz();
            knob != 0.0 && setup.book && FollowedCatalog() >= 0)
            setup.book->AddTuneHz(FollowedCatalog(), knob);
    }
    if (drawNow || followNow) Describe();
    if (followNow) {
        // With nobody followed the target stays invalid but is still sent with the time, so the
        // station learns there is nothing to track.
        StationTarget target;
        if (followed.index >= 0) {
            target = TargetOf(screen.board[static_cast<std::size_t>(followed.index)], now,
                              screen.frequencies, setup.book);
        }
        target.now = now;
        setup.station->Follow(target);
        // The next of the --rate instants that divide each second.
        nextFollow = {(std::floor(now.unixSeconds * setup.rateHz) + 1.0) / setup.rateHz};
    }
    if (!drawNow && !dirty) return false;
    if (followed.index >= 0) {
        const PrecisePass& pass = board[static_cast<std::size_t>(followed.index)].pass;
        // The track is costly only when the pass changes, so slot and AOS together serve as its
        // key. Slots count from 1, so the -1 set below matches no pass and forces a rebuild.
        if (pass.slot != skySlot || AosOf(pass) != skyAos) {
            screen.track = SkyTrack(model, pass);
            skySlot = pass.slot;
            skyAos = AosOf(pass);
        }
    } else {
        screen.track.clear();
        skySlot = -1;
    }
    screen.map = MapSceneOf(
        model, followed.index >= 0 ? board[static_cast<std::size_t>(followed.index)].slot : 0, now,
        screen.observer);
    // Read after Follow, so the lines can reflect the target just handed over.
    screen.stationLines = setup.station->StatusLines();
    screen.stationFaults = setup.station->FaultLines();
    drawnSecond = UnixSecondOf(now);
    dirty = false;
    return true;
}

bool LiveSession::Key(int key) {
    // A wait that ran out without a key must not set dirty, or each wake-up would redraw the
    // screen.
    if (key == TrackTerminal::kNone) return true;
    dirty = true;
    // While help is shown, a key only closes it, even q; a resize keeps it open and just redraws.
    if (screen.help && key != TrackTerminal::kResize) {
        screen.help = false;
        return true;
    }
    const int count = static_cast<int>(board.size());
    switch (key) {
        case TrackTerminal::kUp:
            cursor = std::max(0, cursor - 1);
            break;
        case TrackTerminal::kDown:
            cursor = std::min(std::max(0, count - 1), cursor + 1);
            break;
        case TrackTerminal::kEnter:
            // Covers an empty board, where the cursor is 0, and rows without a pass, which cannot
            // be chosen. The followed satellite itself changes when Tick next calls FollowedOf.
            if (cursor < count && board[static_cast<std::size_t>(cursor)].hasPass) {
                const int slot = board[static_cast<std::size_t>(cursor)].slot;
                // Enter on the satellite already chosen gives the choice back to the clock.
                chosenSlot =
                    followed.chosen && chosenSlot == slot ? std::nullopt : std::optional<int>(slot);
            }
            break;
        case 'r':
            setup.station->ToggleRotator();
            break;
        case 'f':
            setup.station->ToggleRadio();
            break;
        case 'p':
            setup.station->Park();
            break;
        case 'R':
            setup.station->ToggleRotatorTracking();
            break;
        case 'F':
            setup.station->ToggleRadioTracking();
            break;
        case 'h':
        case 'l':
            setup.station->Nudge(key == 'h' ? -kNudgeDegrees : kNudgeDegrees, 0.0);
            break;
        case 'j':
        case 'k':
            setup.station->Nudge(0.0, key == 'j' ? -kNudgeDegrees : kNudgeDegrees);
            break;
        case 'c':
            setup.station->Reconnect();
            break;
        case 't':
            if (setup.book && FollowedCatalog() >= 0) setup.book->Next(FollowedCatalog());
            break;
        case '+':
        case '=':
        case '-':
            if (setup.book && FollowedCatalog() >= 0)
                setup.book->AddTuneHz(FollowedCatalog(), key == '-' ? -TuneStep() : TuneStep());
            break;
        case 's':
            // Cycles 10, 100, 1000 and back to 10 Hz; the screen's copy is refreshed by Describe
            // on the next Tick.
            tuneStep = (tuneStep + 1) % static_cast<int>(std::size(kTuneSteps));
            break;
        case '0':
            if (setup.book && FollowedCatalog() >= 0) setup.book->ResetTune(FollowedCatalog());
            break;
        case 'm':
            screen.mapChosen = !screen.mapChosen;
            break;
        case '?':
            screen.help = true;
            break;
        case 'q':
        case 'Q':
            return false;
        default:
            break;
    }
    return true;
}

int RunLive(const LiveSetup& setup) {
    TrackTerminal terminal;
    if (!terminal.Problem().empty()) {
        std::fprintf(stderr, "%s\n", terminal.Problem().c_str());
        return 1;
    }
    LiveSession session(setup);
    for (;;) {
        const UtcInstant real = RealNow();
        const bool draw = session.Tick(setup.clock.Now(real));
        // Outside the draw test, so a bell rings even when nothing is redrawn.
        if (setup.alarms != nullptr && setup.alarms->TakeBells() > 0) terminal.Bell();
        if (draw) {
            int cols = 0, rows = 0;
            terminal.Size(cols, rows);
            if (cols < kTrackMinCols || rows < kTrackMinRows) {
                terminal.DrawTooSmall(kTrackMinCols, kTrackMinRows);
            } else {
                terminal.Draw(DrawTrackScreen(session.Screen(), cols, rows, terminal.Utf8()));
            }
        }
        const double minimum = setup.clock.Speed() > 1 ? kFastestRedraw : 0.0;
        const double wait = std::min(setup.clock.RealUntilNextSecond(real, minimum),
                                     setup.clock.RealUntil(real, session.NextFollow()));
        // Rounded up so the wake-up does not fall just before the instant and spin: 0.2503 s
        // becomes 251 + 1 = 252 ms. A wait of zero still sleeps up to 1 ms.
        const int key = terminal.WaitKey(static_cast<int>(std::ceil(wait * 1000.0)) + 1);
        // Checked before the key, so a signal ends the loop whatever WaitKey returned. The
        // terminal is restored before returning; SIGTERM, 15, gives status 143.
        if (terminal.EndSignal() != 0) {
            terminal.Restore();
            return 128 + terminal.EndSignal();
        }
        if (!session.Key(key)) {
            terminal.Restore();
            return 0;
        }
    }
}

}  // namespace tav
