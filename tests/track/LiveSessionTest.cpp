// The live screen's state without a terminal: the station is handed the
// followed satellite at --rate, the keys reach it, and Enter chooses.

#include <gtest/gtest.h>

#include <cmath>

#include "core/TimeScale.h"
#include "events/ListingModel.h"
#include "events/RealSets.h"
#include "model/Doppler.h"
#include "track/PassTimes.h"
#include "track/TrackLive.h"
#include "track/TrackTerminal.h"

namespace tav {
namespace {

// Takes the station's place: it keeps every target and counts the key commands, so the tests can
// compare what reached it.
class RecordingStation : public StationLink {
public:
    void Follow(const StationTarget& target) override { targets.push_back(target); }
    std::vector<std::string> StatusLines() const override { return {"recorded"}; }
    void ToggleRotator() override { ++rotator; }
    void ToggleRadio() override { ++radio; }
    void Park() override { ++park; }

    // One entry for each Follow call, so a grown size tells that a tick was a station turn.
    std::vector<StationTarget> targets;
    int rotator = 0, radio = 0, park = 0;
};

// Builds a live setup over the real sets. The setup points at model, chosen and station inside
// this object, so it has to outlive the LiveSession and stay where it is; each test declares it
// first.
struct Session {
    Session(int rateHz) {
        chosen = ChosenSets(RealSetList(), {}, slots);
        model = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(qth));
        setup.model = model.get();
        setup.table = &chosen;
        setup.slots = slots;
        setup.rateHz = rateHz;
        setup.station = &station;
        setup.screen.frequencies.downlinkMHz = 145.8;
        // A whole second inside the first pass of the table's first day.
        const DayNumber start{DayNumberFromEpoch(chosen[0].epoch)};
        // front() needs at least one pass in the 24 hours after start.
        pass = model->Passes(start, Later(start, 86400.0)).front();
        upAt = Later(NearestSecondOf(AosOf(pass)), 60.0);
    }
    const Qth qth{8.9f, 51.9f};
    std::vector<int> slots;
    TrackSets chosen;
    std::unique_ptr<TrackModel> model;
    RecordingStation station;
    LiveSetup setup;
    PrecisePass pass;
    UtcInstant upAt;
};

TEST(LiveSession, TheStationGetsTheFollowedSatelliteAtTheRateAsked) {
    Session s(2);
    LiveSession session(s.setup);
    // Ticks every 0.2 s: the station's turns are the half seconds, and what
    // it gets is the first satellite up, as the model has it then.
    std::vector<double> turns;
    std::vector<BoardEntry> followed;
    for (double t : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2}) {
        const std::size_t before = s.station.targets.size();
        session.Tick(Later(s.upAt, t));
        if (s.station.targets.size() == before) continue;
        turns.push_back(t);
        ASSERT_EQ(session.Screen().followed, 0);
        // Copied at the turn, because later ticks may change the board.
        followed.push_back(session.Screen().board[0].entry);
    }
    // At 2 Hz the turns fall due at 0.0, 0.5 and 1.0. The first tick past 0.5 is 0.6, and the turn
    // at 1.0 shows that they keep to the half seconds: 0.5 s counted from 0.6 would have waited
    // until 1.2.
    ASSERT_EQ(turns, (std::vector<double>{0.0, 0.6, 1.0}));
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const StationTarget& target = s.station.targets[i];
        const UtcInstant now = Later(s.upAt, turns[i]);
        EXPECT_DOUBLE_EQ(target.now.unixSeconds, now.unixSeconds);
        ASSERT_TRUE(target.valid);
        EXPECT_TRUE(target.up);
        const int slot = followed[i].slot;
        // Worked out afresh from the model for the same instant, so position and range rate must
        // agree with what the station got.
        const SatelliteLook look = s.model->LookAt(slot, DayNumberOf(now));
        EXPECT_EQ(target.satellite, SetOfSlot(s.chosen, slot).satName);
        EXPECT_DOUBLE_EQ(target.azimuth, look.azimuth);
        EXPECT_DOUBLE_EQ(target.elevation, look.elevation);
        EXPECT_DOUBLE_EQ(target.rangeRateKmS, look.rangeRateKmS);
        EXPECT_DOUBLE_EQ(*target.downlinkMHz, DopplerShiftedMHz(145.8, look.rangeRateKmS));
        // The setup gives a downlink frequency only.
        EXPECT_FALSE(target.uplinkMHz);
        EXPECT_EQ(target.aos, NearestSecondOf(AosOf(followed[i].pass)));
        EXPECT_EQ(target.los, NearestSecondOf(LosOf(followed[i].pass)));
    }
    EXPECT_EQ(session.Screen().stationLines, std::vector<std::string>{"recorded"});
}

TEST(LiveSession, KeysReachTheStationAndHelpTakesTheNextKey) {
    Session s(1);
    LiveSession session(s.setup);
    session.Tick(s.upAt);
    for (int key : {'r', 'f', 'f', 'p'}) EXPECT_TRUE(session.Key(key));
    EXPECT_EQ(s.station.rotator, 1);
    EXPECT_EQ(s.station.radio, 2);
    EXPECT_EQ(s.station.park, 1);
    EXPECT_TRUE(session.Key('?'));
    EXPECT_TRUE(session.Screen().help);
    EXPECT_TRUE(session.Key('r'));  // closes the help, nothing else
    EXPECT_FALSE(session.Screen().help);
    EXPECT_EQ(s.station.rotator, 1);
    // Of the keys pressed here, q alone makes Key return false.
    EXPECT_FALSE(session.Key('q'));
}

TEST(LiveSession, EnterChoosesTheSatelliteOfTheRowAndAgainGivesItBack) {
    Session s(1);
    LiveSession session(s.setup);
    // At 1 Hz ticks a whole second apart are each a station turn, so targets.back() is fresh after
    // every Tick in this test.
    session.Tick(s.upAt);
    ASSERT_EQ(session.Screen().followed, 0);
    const std::string first = s.station.targets.back().satellite;
    // at() throws if the board has no second row, rather than reading past its end.
    const std::string second = session.Screen().board.at(1).name;
    session.Key(TrackTerminal::kDown);
    session.Key(TrackTerminal::kEnter);
    // The choice reaches the station with the next turn, so the target is compared only after this
    // tick.
    session.Tick(Later(s.upAt, 1.0));
    EXPECT_EQ(session.Screen().followed, 1);
    EXPECT_TRUE(session.Screen().chosen);
    EXPECT_EQ(session.Screen().cursor, 1);
    EXPECT_EQ(s.station.targets.back().satellite, second);
    // The cursor is still on row 1, the chosen satellite, so this Enter releases it and the
    // session follows the first one again.
    session.Key(TrackTerminal::kEnter);
    session.Tick(Later(s.upAt, 2.0));
    EXPECT_FALSE(session.Screen().chosen);
    EXPECT_EQ(s.station.targets.back().satellite, first);
    // Up past the top stays on the first row.
    for (int i = 0; i < 3; ++i) session.Key(TrackTerminal::kUp);
    session.Tick(Later(s.upAt, 3.0));
    // The cursor stood on row 1: the first press brings it to 0 and the other two leave it there.
    EXPECT_EQ(session.Screen().cursor, 0);
}

}  // namespace
}  // namespace tav
