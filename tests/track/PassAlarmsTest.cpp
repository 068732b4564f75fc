// The AOS and LOS of the followed satellite, told once each however the
// clock steps, and what is done then: the bell, and the user's commands run
// beside the screen with the pass in their environment only.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/TimeScale.h"
#include "events/ListingModel.h"
#include "events/RealSets.h"
#include "support/TempDir.h"
#include "track/PassAlarms.h"
#include "track/PassTimes.h"
#include "track/PassWatch.h"
#include "track/TrackLive.h"
#include "track/TrackScreen.h"

namespace tav {
namespace {

// 2018-01-20T21:30:00Z
constexpr double kT0 = 1516483800.0;

// Makes a board record whose pass is up from its AOS inclusive to its LOS exclusive, so at +700 a
// pass ending at 700 is already down. The catalogue number is 40000 plus the slot, which Told()
// relies on. Times are cut to whole seconds.
SatelliteNow Satellite(int slot, const char* name, double aosUnix, double losUnix, double nowUnix) {
    SatelliteNow s;
    s.name = name;
    s.catalog = std::to_string(40000 + slot);
    s.entry.slot = slot;
    s.entry.hasPass = true;
    s.entry.up = nowUnix >= aosUnix && nowUnix < losUnix;
    s.entry.pass.slot = slot;
    s.entry.pass.aos = DayNumberFromUnixSeconds(static_cast<long long>(aosUnix));
    s.entry.pass.los = DayNumberFromUnixSeconds(static_cast<long long>(losUnix));
    s.entry.pass.maxElevation = 30.0 + slot;
    return s;
}

struct PassOf {
    int slot;
    double aos, los;  // seconds after kT0
};

// One step: the seconds after kT0, the passes on the board in their order and the index followed.
struct WatchStep {
    double at;
    std::vector<PassOf> board;
    // An index into this step's board, not a slot; -1 follows nothing. The same satellite can have
    // another index in the next step when the board's order changes.
    int followed;
    std::string told;  // "AOS 1 LOS 2": the events of this step
};

// Writes the events in the order they were returned, joined by spaces. The slot is what follows
// the first four digits of the catalogue number, so "40003" gives "3"; this suits slots 1 to 9.
std::string Told(const std::vector<PassEvent>& events) {
    std::string text;
    for (const PassEvent& e : events) {
        if (!text.empty()) text += " ";
        text += (e.kind == PassEventKind::Aos ? "AOS " : "LOS ") + e.catalog.substr(4);
    }
    return text;
}

TEST(PassWatch, TellsEachAosAndLosOfTheFollowedSatelliteOnce) {
    struct Case {
        const char* what;
        std::vector<WatchStep> steps;
    };
    // The Next passes have the slot of the pass they replace, as a board shows a satellite's next
    // pass once the current one is over. aFront and aBack are one satellite's pass split in two,
    // from 100 to 115 and from 125 to 700.
    const PassOf a{1, 100, 700}, aNext{1, 6000, 6600}, b{2, 300, 900}, bNext{2, 7000, 7600},
        c{3, 700, 1300}, aFront{1, 100, 115}, aBack{1, 125, 700};
    // In the Enter case, b is up since 300 when it is chosen at 400, so no AOS is told. At 710 its
    // index falls from 1 to 0 although it is still the one followed, and a's LOS at 700 stays
    // untold. At 910 the board already shows bNext, so b's LOS at 900 can only come from what the
    // watch remembers.
    const Case cases[] = {
        {"a pass from before AOS to after LOS, a second at a time and at --speed 100's steps",
         {{0, {a}, 0, ""},
          {99, {a}, 0, ""},
          {100, {a}, 0, "AOS 1"},
          {101, {a}, 0, ""},
          {699, {a}, 0, ""},
          {700, {aNext}, 0, "LOS 1"},
          {710, {aNext}, 0, ""}}},
        {"large steps: the clock steps over AOS and over LOS",
         {{0, {a}, 0, ""}, {150, {a}, 0, "AOS 1"}, {750, {aNext}, 0, "LOS 1"}}},
        {"up at the start: no AOS, but its LOS",
         {{200, {a}, 0, ""}, {210, {a}, 0, ""}, {710, {aNext}, 0, "LOS 1"}}},
        {"given up by Enter while up: no LOS for it, and none for one chosen when up",
         {{0, {a, b}, 0, ""},
          {150, {a, b}, 0, "AOS 1"},
          {390, {a, b}, 0, ""},
          {400, {a, b}, 1, ""},
          {710, {b, aNext}, 0, ""},
          {910, {aNext, bNext}, 0, "LOS 2"}}},
        {"one sets as the next rises in the same step: both told",
         {{640, {a, c}, 0, ""}, {650, {a, c}, 0, ""}, {705, {c, aNext}, 0, "LOS 1 AOS 3"}}},
        {"one sets and another already up is followed: its LOS later, no AOS",
         {{90, {a, b}, 0, ""},
          {400, {a, b}, 0, "AOS 1"},
          {701, {b, aNext}, 0, "LOS 1"},
          {901, {aNext}, 0, "LOS 2"}}},
        {"behind a hill: a pass in two windows 10 s apart, each told",
         {{90, {aFront}, 0, ""},
          {100, {aFront}, 0, "AOS 1"},
          {116, {aBack}, 0, "LOS 1"},
          {125, {aBack}, 0, "AOS 1"},
          {700, {aNext}, 0, "LOS 1"}}},
        {"nothing followed", {{0, {}, -1, ""}, {150, {}, -1, ""}}},
    };
    for (const Case& c : cases) {
        // A new watch for each case, since it carries the followed pass from step to step. The
        // steps must run in their order, and the first one only sets the starting point.
        PassWatch watch;
        for (const WatchStep& step : c.steps) {
            const double now = kT0 + step.at;
            std::vector<SatelliteNow> board;
            for (const PassOf& p : step.board) {
                board.push_back(Satellite(p.slot, "SAT", kT0 + p.aos, kT0 + p.los, now));
            }
            EXPECT_EQ(Told(watch.Step(board, step.followed, UtcInstant{now})), step.told)
                << c.what << " at +" << step.at;
        }
    }
}

TEST(PassAlarms, TheEnvironmentCarriesThePassAndReplacesInheritedValues) {
    // The kind is left at its default, which the expected TAV_EVENT=AOS shows to be Aos.
    PassEvent event;
    event.satellite = "EVIL\"$(touch x)\";`id`";
    event.catalog = "40300";
    event.aos = UtcInstant{1516483742};
    event.los = UtcInstant{1516484363};
    event.maxElevation = 39.14;
    // Ended by a null pointer, like the process's own environment. TAV_SATELLITE must be replaced,
    // but TAV_EVENTS must stay although it begins with TAV_EVENT: names are compared whole, up to
    // the equals sign.
    const char* base[] = {"PATH=/usr/bin", "TAV_SATELLITE=old", "TAV_EVENTS=kept", nullptr};
    std::vector<std::string> env = AlarmEnvironment(event, base);
    // The order counts in this comparison: inherited values first, then the pass's own.
    EXPECT_EQ(env, (std::vector<std::string>{
                       "PATH=/usr/bin", "TAV_EVENTS=kept", "TAV_EVENT=AOS",
                       "TAV_SATELLITE=EVIL\"$(touch x)\";`id`", "TAV_CATALOG=40300",
                       "TAV_AOS_UTC=2018-01-20T21:29:02Z", "TAV_LOS_UTC=2018-01-20T21:39:23Z",
                       "TAV_MAX_ELEVATION=39.1"}));
    event.kind = PassEventKind::Los;
    // With noLos set, the variable is still there but empty, even though event.los holds a time. A
    // null base inherits nothing, so TAV_EVENT is at index 0 and TAV_LOS_UTC at index 4.
    event.noLos = true;
    env = AlarmEnvironment(event, nullptr);
    EXPECT_EQ(env[0], "TAV_EVENT=LOS");
    EXPECT_EQ(env[4], "TAV_LOS_UTC=");
}

// Calls Poll() before each check, so done() sees the state that Poll() has just brought up to
// date. Returns false when the time runs out, which keeps a command that never ends from hanging
// the test.
bool PollUntil(PassAlarms& alarms, const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        alarms.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

PassEvent Event(PassEventKind kind, const std::string& name) {
    PassEvent event;
    event.kind = kind;
    event.satellite = name;
    event.catalog = "25544";
    event.aos = UtcInstant{1516483742};
    event.los = UtcInstant{1516484363};
    return event;
}

TEST(PassAlarms, RunsTheCommandsBesideTheScreenAndSaysWhatFails) {
    // The commands write to bare file names and the test looks for them in this directory, so they
    // have to run in it.
    TempDir dir;
    // A shell that took this name for part of its command would create pwned or pwned2. Neither
    // may exist afterwards, while the name must reach the command unchanged as a variable's value.
    const std::string name = "A'\"$(touch pwned);`touch pwned2`";
    AlarmSetup setup;
    setup.bell = true;
    // Its output would be over the screen: it must go nowhere.
    setup.onAos =
        "echo out; echo err >&2; env > aos.env; read line && echo \"$line\" > stdin.txt; exit 0";
    setup.onLos = "exit 3";
    PassAlarms alarms(setup);
    // The command's read fails at once at the end of /dev/null, so stdin.txt is never written. The
    // closing exit 0 then makes the command succeed in spite of the failed read.
    alarms.Handle(Event(PassEventKind::Aos, name));
    ASSERT_TRUE(PollUntil(alarms, [&] { return !alarms.Running(); }));
    EXPECT_EQ(alarms.Line(), "--on-aos (AOS of " + name + ") done");
    EXPECT_FALSE(alarms.Fault());
    const std::string env = dir.ReadFile("aos.env");
    // The line breaks on both sides make this a match of a whole line of env's output, so a value
    // that was cut short or added to would not pass.
    EXPECT_NE(env.find("\nTAV_SATELLITE=" + name + "\n"), std::string::npos) << env;
    EXPECT_NE(env.find("\nTAV_EVENT=AOS\n"), std::string::npos) << env;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned2"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "stdin.txt"));  // stdin is /dev/null

    alarms.Handle(Event(PassEventKind::Los, "ISS"));
    ASSERT_TRUE(PollUntil(alarms, [&] { return !alarms.Running(); }));
    EXPECT_EQ(alarms.Line(), "--on-los (LOS of ISS) failed: exit status 3");
    EXPECT_TRUE(alarms.Fault());
    // One bell for each of the two events, the one whose command failed included. Taking them
    // clears the count, so the second call gives 0.
    EXPECT_EQ(alarms.TakeBells(), 2);
    EXPECT_EQ(alarms.TakeBells(), 0);
}

TEST(PassAlarms, ACommandThatHangsIsSaidAndNotStartedTwice) {
    // Declared before the alarms and so destroyed after them.
    TempDir dir;
    AlarmSetup setup;
    // Each start adds one line to runs, and the loop ends only once a file named stop appears, so
    // the test decides how long the command hangs.
    setup.onAos = "echo x >> runs; while [ ! -e stop ]; do sleep 0.02; done";
    // Short, so that the test need not wait long for the command to count as hanging.
    setup.hangSeconds = 0.2;
    PassAlarms alarms(setup);
    alarms.Handle(Event(PassEventKind::Aos, "ISS"));
    // The fault is raised while the command is still running; being late does not end it.
    ASSERT_TRUE(PollUntil(alarms, [&] { return alarms.Fault(); })) << alarms.Line();
    // rfind from position 0 tests for a prefix. The seconds that follow vary from run to run and
    // are not compared.
    EXPECT_EQ(alarms.Line().rfind("--on-aos (AOS of ISS) still running after ", 0), 0u)
        << alarms.Line();
    // A second AOS during the first command starts nothing, and the message names the satellite
    // that missed out.
    alarms.Handle(Event(PassEventKind::Aos, "SO-50"));
    EXPECT_EQ(alarms.Line(), "--on-aos still running: not started again at AOS of SO-50");
    EXPECT_TRUE(alarms.Running());
    // Lets the loop end at its next look, 0.02 s apart.
    dir.WriteFile("stop", "");
    ASSERT_TRUE(PollUntil(alarms, [&] { return !alarms.Running(); }));
    // A single x: the command was started once for the two events.
    EXPECT_EQ(dir.ReadFile("runs"), "x\n");
    // The end is reported for ISS, the pass the command was started for, and replaces the message
    // about SO-50.
    EXPECT_EQ(alarms.Line(), "--on-aos (AOS of ISS) done");
}

TEST(PassAlarms, TheLiveSessionRingsOnceAtAosAndOnceAtLosAtAFastClock) {
    std::vector<int> slots;
    const TrackSets chosen = ChosenSets(RealSetList(), {"ISS*"}, slots);
    const auto model = MakeTrackModel(chosen, ListingModelKind(), ObserverAt(Qth{8.9f, 51.9f}));
    // Slots count from 1, so slot s is chosen[s - 1]. The search starts at the epoch of the
    // elements, and front() below needs at least one pass in the day after it.
    const DayNumber start{DayNumberFromEpoch(chosen[static_cast<std::size_t>(slots[0] - 1)].epoch)};
    const PrecisePass pass = model->Passes(start, Later(start, 86400.0)).front();
    // The session is given a station that does nothing, so no device or daemon takes part.
    struct QuietStation : StationLink {
        void Follow(const StationTarget&) override {}
        std::vector<std::string> StatusLines() const override { return {}; }
        void ToggleRotator() override {}
        void ToggleRadio() override {}
        void Park() override {}
    } station;
    AlarmSetup alarmSetup;
    alarmSetup.bell = true;
    PassAlarms alarms(alarmSetup);
    // The setup holds plain pointers. What they point to is declared before the session and so
    // outlives it.
    LiveSetup setup;
    setup.model = model.get();
    setup.table = &chosen;
    setup.slots = slots;
    setup.station = &station;
    setup.alarms = &alarms;
    LiveSession session(setup);
    // From a minute before AOS to a minute after LOS in steps of --speed 100's fastest redraw.
    std::vector<double> rang;
    const double aos = NearestSecondOf(AosOf(pass)).unixSeconds;
    const double los = NearestSecondOf(LosOf(pass)).unixSeconds;
    // The start lies a minute before AOS because a satellite already up at the first step gets no
    // AOS.
    for (double t = aos - 60.0; t < los + 60.0; t += 10.0) {
        session.Tick(UtcInstant{t});
        // Bells are taken after each tick, so a ring is booked to the step that caused it. With
        // steps of 10 s that step can be up to 10 s after the event, which is the tolerance below.
        if (alarms.TakeBells() > 0) rang.push_back(t);
    }
    ASSERT_EQ(rang.size(), 2u);
    EXPECT_NEAR(rang[0], aos, 10.0);
    EXPECT_NEAR(rang[1], los, 10.0);
}

TEST(PassAlarms, FaultsAndOldElementsTakeTheWarningColourOfTheSettingsBackground) {
    // In an attribute the high digit is the background and the low one the text colour. The
    // warning changes only the text: 0x17 becomes 0x1c, while on the red of 0x4f light red would
    // hardly show, so it becomes 0x4e.
    struct Case {
        std::uint8_t attribute, warning;
    };
    // Light red; yellow on a red background.
    for (const Case& c : {Case{0x17, 0x1c}, Case{0x07, 0x0c}, Case{0x4f, 0x4e}}) {
        ScreenInput in;
        in.attribute = c.attribute;
        in.now = UtcInstant{kT0};
        in.elementText = "OLD.TXT: 1 set, 20.0 days old";
        in.elementsStale = true;
        in.board = {Satellite(1, "A SATELLITE WITH A LONG NAME", kT0 + 100, kT0 + 700, kT0)};
        in.board[0].elementAgeDays = 20.04;
        in.followed = 0;
        in.stationLines = {"Rotator on   connection refused, again in 2 s", "Radio   on   set 145"};
        // Goes with stationLines by position: the rotator's line is at fault, the radio's is not.
        in.stationFaults = {true, false};
        in.alarmLine = "--on-aos (AOS of A) failed: exit status 1";
        in.alarmFault = true;
        const Canvas canvas = DrawTrackScreen(in, 80, 25, false);
        const auto at = [&](int row, int col) { return canvas.At(row, col).attribute; };
        // Rows counted from 0 in the 80 by 25 layout drawn here; a change of layout moves them.
        const int title = 12, rule = 21, rotator = 22, radio = 23;
        // The age stays in sight at the end of a name cut short.
        EXPECT_EQ(canvas.RowText(title).substr(0, 40), "Following A SATELLITE WITH A  20.0 d old");
        EXPECT_EQ(at(title, 0), c.warning);
        EXPECT_EQ(at(1, 0), c.attribute);  // the place
        // The place and the elements share row 1, so the warning must begin at the elements' text
        // and leave the place alone.
        EXPECT_EQ(at(1, static_cast<int>(canvas.RowText(1).find("OLD.TXT"))), c.warning);
        EXPECT_EQ(canvas.RowText(rule).substr(2, 43),
                  " --on-aos (AOS of A) failed: exit status 1 ");
        // The message sits in the rule from column 2 with a space on each side, so column 3 is its
        // first letter and column 0 is still the rule.
        EXPECT_EQ(at(rule, 3), c.warning);
        EXPECT_EQ(at(rule, 0), c.attribute);
        EXPECT_EQ(at(rotator, 0), c.warning);
        EXPECT_EQ(at(radio, 0), c.attribute);
        // Fresh elements and a command that ran well keep the screen's colours.
        in.elementsStale = in.alarmFault = false;
        in.board[0].elementAgeDays = 2.0;
        const Canvas calm = DrawTrackScreen(in, 80, 25, false);
        // With fresh elements the age is gone from the title, and the name has room to be shown
        // whole.
        EXPECT_EQ(calm.RowText(title).substr(0, 40), "Following A SATELLITE WITH A LONG NAME (");
        // Only "not the warning" is asked of the title, not equality with the screen's attribute
        // as for the rule.
        EXPECT_NE(calm.At(title, 0).attribute, c.warning);
        EXPECT_EQ(calm.At(rule, 3).attribute, c.attribute);
        EXPECT_EQ(calm.At(1, 40).attribute, c.attribute);
    }
}

}  // namespace
}  // namespace tav
