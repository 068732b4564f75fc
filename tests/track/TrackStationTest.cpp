// tav-track steering hamlib's dummy rotator and rig through the real rotctld
// and rigctld, on a rehearsed pass: what it commands is checked against the
// same pass in tav-list --track, what the devices report against what was
// commanded, and the faults of a daemon against the screen's clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "station/StationServers.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

using namespace std::chrono_literals;

// TISAT 1 from the demo folder rises at about 22:16:15 UTC, sets six minutes
// later and stays low: the dummy rotator can keep up with it at --speed 10.
// EYESAT-1 (AO-27) rises at 10:33:24 UTC the next day at azimuth 42.6, sets
// four and a half minutes later at 6.9 and stays below 1.3 degrees: a short
// pass near the rotator's 0/0, which it moves at half the speed of TISAT 1,
// so at --speed 20 the dummy rotator turns as fast as for TISAT 1 at 10.
constexpr const char* kShortPass = "EYESAT-1 (AO-27)";
constexpr const char* kShortPassDay = "21-01-2018";
// CUBESAT XI-IV (CO-57) rises at 12:45:43 UTC two days later at azimuth 29.1 and sets at 10.8
// under half as long (141 s), as slowly and below 0.3 degrees: the same turning for the dummy
// rotator at --speed 20 in half the time, with a degree's step every eight seconds or so.
constexpr const char* kQuickPass = "CUBESAT XI-IV (CO-57)";
constexpr const char* kQuickPassDay = "22-01-2018";
// hamlib's rotator and rig report every half a second (real time).
constexpr double kReadSeconds = 0.5;
// The 1 degree step of the rotator, and the 0.1 the listing rounds to.
constexpr double kStepDegrees = 1.0, kListedDegrees = 0.1;
// What a busy machine may add between a tick and its command's reply, real time.
constexpr double kBusySeconds = 0.2;

struct SkyRow {
    double azimuth = 0.0, elevation = 0.0;
    long long hz = 0;
};

struct ListedPass {
    std::map<std::string, SkyRow> rows;  // "HH:MM:SS" -> the whole-second rows
    std::string aos, los;                // "HH:MM:SS"
    std::string aosAzimuth;              // as the AOS row prints it
};

// The pass in tav-list --track --step 1 --frequency, on the same (default) model.
ListedPass ListedTrack(const TempDir& dir, const std::string& satellite, const std::string& from) {
    const Outcome listed = RunTavList(dir.path(), "--start '" + from + "' --track '" + satellite +
                                                      "' --step 1 --frequency 145.8 NASA50.TXT");
    EXPECT_EQ(listed.status, 0) << listed.err;
    ListedPass pass;
    const std::regex row(
        R"(^(\d\d:\d\d:\d\d) {5,}([\d.]+) +(-?[\d.]+) +[\d.]+ +-?[\d.]+ +([\d.]+)( +[a-z]+ +-?[\d.]+)?$)");
    const std::regex event(R"(^(\d\d:\d\d:\d\d) (AOS|LOS) +([\d.]+) .*$)");
    std::istringstream in(dir.ReadFile("stdout.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // the listing's own line ends
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            pass.rows[m[1]] = {std::stod(m[2]), std::stod(m[3]),
                               std::llround(std::stod(m[4]) * 1e6)};
        } else if (std::regex_match(line, m, event) && m[2] == "AOS") {
            pass.aos = m[1];
            pass.aosAzimuth = m[3];
        } else if (std::regex_match(line, m, event)) {
            pass.los = m[1];
        }
    }
    return pass;
}

struct Logged {
    std::string time;  // "HH:MM:SS"
    std::string device, command, reply;
};

std::vector<Logged> ReadLog(const TempDir& dir) {
    std::vector<Logged> lines;
    std::istringstream in(dir.ReadFile("log.csv"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "time_utc,device,command,reply");
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        EXPECT_EQ(fields.size(), 4u) << line;
        if (fields.size() == 4)
            lines.push_back({fields[0].substr(11, 8), fields[1], fields[2], fields[3]});
    }
    return lines;
}

// The screen's clock on that day, "HH:MM:SS" ("" when not drawn yet).
std::string ScreenTime(Tmux& tmux, const std::string& day = "20-01-2018") {
    const std::string top = tmux.Row(1);
    const std::string label = "UTC " + day + " ";
    const std::size_t at = top.find(label);
    return at == std::string::npos ? "" : top.substr(at + label.size(), 8);
}

// The rotator's line: what was set and where the rotator says it is.
struct RotatorSample {
    std::string time;
    double setAz, setEl, atAz, atEl;
};

std::optional<RotatorSample> SampleRotator(Tmux& tmux, const std::string& day = "20-01-2018") {
    const std::string time = ScreenTime(tmux, day);
    static const std::regex line(R"(set +([\d.]+)/ *([\d.]+) +at +([\d.]+)/ *([\d.]+))");
    std::smatch m;
    const std::string row = tmux.Row(23);
    if (time.empty() || !std::regex_search(row, m, line)) return std::nullopt;
    return RotatorSample{time, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// tav-track following satellite from at ("DD-MM-YYYY hh:mm:ss"), speed times as fast.
std::string Session(const TempDir& dir, const std::string& satellite, const std::string& at,
                    int speed, const std::string& devices) {
    return HeldCommand(dir.path(), std::string(TAV_TRACK_BINARY) + " --at '" + at + "' --speed " +
                                       std::to_string(speed) + " --satellite '" + satellite +
                                       "' --downlink 145.8 " + devices +
                                       " --log log.csv NASA50.TXT");
}

// tav-track on the TISAT 1 pass from start, ten times as fast, steering these.
std::string Session(const TempDir& dir, const std::string& start, const std::string& devices) {
    return Session(dir, "TISAT 1", "20-01-2018 " + start, 10, devices);
}

void CopyDemo(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo"))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
}

double SecondsOf(const std::string& hms) {
    return std::stoi(hms.substr(0, 2)) * 3600.0 + std::stoi(hms.substr(3, 2)) * 60.0 +
           std::stoi(hms.substr(6, 2));
}

// hms moved by seconds within the day.
std::string Shifted(const std::string& hms, int seconds) {
    const int s = static_cast<int>(SecondsOf(hms)) + seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string Earlier(const std::string& hms) { return Shifted(hms, -1); }

// The most the listed pass moves in a second, in either axis, taken over ten
// seconds so that the listing's rounding to 0.1 does not count.
double FastestDegreesPerSecond(const std::map<std::string, SkyRow>& rows) {
    constexpr int kSpan = 10;
    std::vector<SkyRow> seconds;
    for (const auto& [time, row] : rows) seconds.push_back(row);
    double fastest = 0.0;
    for (std::size_t k = kSpan; k < seconds.size(); ++k) {
        const SkyRow &a = seconds[k - kSpan], &b = seconds[k];
        fastest = std::max({fastest, std::fabs(b.azimuth - a.azimuth) / kSpan,
                            std::fabs(b.elevation - a.elevation) / kSpan});
    }
    return fastest;
}

// The pointing commands a rotator stepping by a degree gets along the listed pass.
int StepsAlong(const std::map<std::string, SkyRow>& rows, const std::string& aos,
               const std::string& los) {
    int steps = 0;
    std::optional<SkyRow> last;
    for (const auto& [time, row] : rows) {
        if (time < aos || time > los) continue;
        if (!last || std::max(std::fabs(row.azimuth - last->azimuth),
                              std::fabs(row.elevation - last->elevation)) >= kStepDegrees) {
            last = row;
            ++steps;
        }
    }
    return steps;
}

TEST(TrackStation, APassSteersTheRotatorAndTunesTheRadio) {
    constexpr int speed = 20;
    TempDir dir;
    CopyDemo(dir);
    const std::string day = kQuickPassDay;
    const ListedPass pass = ListedTrack(dir, kQuickPass, day + " 12:40:00");
    const std::map<std::string, SkyRow>& listed = pass.rows;
    ASSERT_FALSE(pass.aos.empty() || pass.los.empty());
    ASSERT_GE(listed.size() + 2, SecondsOf(pass.los) - SecondsOf(pass.aos));
    const int steps = StepsAlong(listed, pass.aos, pass.los);
    const double fastest = FastestDegreesPerSecond(listed);
    ASSERT_GT(steps, 15);
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort()), rigctld(TAV_RIGCTLD, FreePort());
    // Started inside the minute before AOS in which the rotator is turned to it.
    Tmux tmux(Session(dir, kQuickPass, day + " " + Shifted(pass.aos, -55), speed,
                      "--rotator " + rotctld.HostPort() + " --radio " + rigctld.HostPort()),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    std::vector<RotatorSample> samples;
    ASSERT_TRUE(tmux.WaitUntil(
        [&] {
            if (const auto sample = SampleRotator(tmux, day)) samples.push_back(*sample);
            // Past LOS until the rig has been read twice since its last tuning.
            return !samples.empty() && SecondsOf(samples.back().time) >
                                           SecondsOf(pass.los) + 2 * kReadSeconds * speed + 1;
        },
        90))
        << tmux.Capture();
    const std::vector<std::string> rows = tmux.Rows();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();

    // The rig reports what it was last told.
    const std::regex radio(R"(set RX ([\d.]+) +at RX ([\d.]+) +connected to )");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rows[23], m, radio)) << rows[23];
    EXPECT_EQ(m[1], m[2]);

    // The log's times are the tracking clock's: the real delay a busy machine
    // adds to a command is speed times as long on it.
    const int lookBack = 1 + static_cast<int>(std::ceil(kBusySeconds * speed));
    int pointed = 0, tuned = 0;
    bool prePositioned = false;
    double lastAz = -1.0, lastEl = -1.0;
    for (const Logged& line : ReadLog(dir)) {
        if (line.device == "rotator")
            std::sscanf(line.command.c_str(), "P %lf %lf", &lastAz, &lastEl);
        EXPECT_EQ(line.reply, "RPRT 0") << line.command;
        if (line.device == "rotator" && line.time < pass.aos) {
            // Turned to the AOS azimuth at elevation 0, at most a minute early.
            double az = -1.0, el = -1.0;
            EXPECT_EQ(std::sscanf(line.command.c_str(), "P %lf %lf", &az, &el), 2) << line.command;
            EXPECT_NEAR(az, std::stod(pass.aosAzimuth), 0.051) << line.command;
            EXPECT_EQ(el, 0.0) << line.command;
            EXPECT_GE(SecondsOf(line.time), SecondsOf(pass.aos) - 61);
            prePositioned = true;
            continue;
        }
        // A command goes out within a moment (a busy machine) of its tick.
        std::vector<SkyRow> near;
        std::string t = line.time;
        for (int back = 0; back < lookBack; ++back, t = Earlier(t))
            if (const auto it = listed.find(t); it != listed.end()) near.push_back(it->second);
        if (near.empty()) continue;
        auto within = [&](auto distance) {
            double best = 1e9;
            for (const SkyRow& r : near) best = std::min(best, distance(r));
            return best;
        };
        double az = 0.0, el = 0.0;
        long long hz = 0;
        if (std::sscanf(line.command.c_str(), "P %lf %lf", &az, &el) == 2) {
            ++pointed;
            EXPECT_LE(within([&](const SkyRow& r) {
                          return std::max(std::fabs(r.azimuth - az), std::fabs(r.elevation - el));
                      }),
                      kStepDegrees + kListedDegrees)
                << line.time << " " << line.command;
        } else if (std::sscanf(line.command.c_str(), "F %lld", &hz) == 1) {
            ++tuned;
            EXPECT_LE(within([&](const SkyRow& r) { return std::fabs(r.hz - hz); }), 10.0)
                << line.time << " " << line.command;
        }
    }
    EXPECT_TRUE(prePositioned);
    // At least half the steps along the pass, and a tuning on most of its seconds.
    EXPECT_GT(pointed, steps / 2);
    EXPECT_GT(tuned, static_cast<int>(listed.size()) / 3);

    // Once it has caught up with the pass, the rotator reports what was set,
    // give or take the step, the listing's rounding and what the pass moves on
    // the sped-up clock while the reading on the screen ages: up to two read
    // intervals (the interval, then the reading's turn behind the commands).
    const double followGap = kStepDegrees + kListedDegrees + fastest * speed * 2 * kReadSeconds;
    bool caughtUp = false;
    int followed = 0, inPass = 0;
    for (const RotatorSample& s : samples) {
        if (s.time < pass.aos || s.time > pass.los) continue;
        ++inPass;
        const double gap = std::max(std::fabs(s.setAz - s.atAz), std::fabs(s.setEl - s.atEl));
        // Caught up once it is within a step of the target: a reading exactly on it needs the
        // read to fall between the turn's end and the next step, which a loaded machine may
        // not give while the pass lasts; the rotator at rest below must be on it.
        if (!caughtUp) {
            caughtUp = gap <= kStepDegrees + kListedDegrees;
            continue;
        }
        ++followed;
        EXPECT_LE(gap, followGap) << s.time;
    }
    // At rest after LOS, the rotator reports the last target it was sent.
    const RotatorSample& rest = samples.back();
    EXPECT_NEAR(rest.atAz, lastAz, 0.1) << rows[22];
    EXPECT_NEAR(rest.atEl, lastEl, 0.1) << rows[22];
    // Caught up while the pass lasts, with readings enough to show it following; how many
    // depends on how often a loaded machine gets to read the screen.
    EXPECT_GE(followed, 5) << inPass << " readings in the pass";
}

TEST(TrackStation, ARestartedRotctldIsReconnectedAndGetsTheTarget) {
    TempDir dir;
    CopyDemo(dir);
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    // Late in the short pass, low in azimuth: the dummy rotator is there from
    // 0/0 in under three seconds, and on the real clock the satellite moves a
    // degree in about eight, less than a step while the daemon is away.
    const std::string day = kShortPassDay;
    Tmux tmux(Session(dir, kShortPass, day + " 10:36:40", 1, "--rotator " + rotctld.HostPort()),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    auto caughtUp = [&] {
        const auto s = SampleRotator(tmux, day);
        return s && tmux.Row(23).find("connected to") != std::string::npos &&
               std::max(std::fabs(s->setAz - s->atAz), std::fabs(s->setEl - s->atEl)) <= 1.0;
    };
    ASSERT_TRUE(tmux.WaitUntil(caughtUp, 30)) << tmux.Capture();
    rotctld.Kill();
    ASSERT_TRUE(tmux.WaitFor("; retry in ", 10)) << tmux.Capture();
    const std::size_t sentBefore = ReadLog(dir).size();
    rotctld.Start();  // a fresh dummy rotator, pointing at 0/0
    // Turned to the pass again, though the satellite moved less than a step since.
    ASSERT_TRUE(tmux.WaitUntil(caughtUp, 30)) << tmux.Capture();
    const std::vector<Logged> log = ReadLog(dir);
    ASSERT_GT(log.size(), sentBefore);
    EXPECT_EQ(log.back().reply, "RPRT 0");
    EXPECT_EQ(log.back().command.rfind("P ", 0), 0u) << log.back().command;
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

TEST(TrackStation, ADaemonThatNeverAnswersLeavesTheClockRunning) {
    TempDir dir;
    CopyDemo(dir);
    LineServer silent([](const std::string&) { return std::string(); });
    Tmux tmux(Session(dir, "22:17:00",
                      "--rotator " + silent.HostPort() + " --radio " + silent.HostPort()),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("no answer within 1 s", 15)) << tmux.Capture();
    // Each device is waited for on its own thread: the screen goes on at ten
    // seconds a second while both stall.
    const double first = SecondsOf(ScreenTime(tmux));
    std::this_thread::sleep_for(2s);
    EXPECT_GE(SecondsOf(ScreenTime(tmux)) - first, 15.0) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

TEST(TrackStation, KeysParkTheRotatorAndTurnControlOffAndOn) {
    TempDir dir;
    CopyDemo(dir);
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    Tmux tmux(Session(dir, "22:17:00", "--park 180/10 --rotator " + rotctld.HostPort()),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("connected to", 15)) << tmux.Capture();
    auto lastSent = [&] {
        const std::vector<Logged> log = ReadLog(dir);
        return log.empty() ? std::string() : log.back().command;
    };
    tmux.SendKeys("p");
    ASSERT_TRUE(tmux.WaitFor("Rotator off  set 180.0/10.0", 10)) << tmux.Capture();
    EXPECT_NE(tmux.Row(23).find("parked, r resumes"), std::string::npos) << tmux.Row(23);
    EXPECT_TRUE(tmux.WaitUntil([&] { return lastSent() == "P 180.00 10.00"; }, 5)) << lastSent();
    // Back to the pass at once, though parked far from it.
    tmux.SendKeys("r");
    ASSERT_TRUE(tmux.WaitFor("Rotator on ", 10)) << tmux.Capture();
    EXPECT_TRUE(tmux.WaitUntil([&] { return lastSent().rfind("P 5", 0) == 0; }, 5)) << lastSent();
    // Off: the rotator stops where it is.
    tmux.SendKeys("r");
    EXPECT_TRUE(tmux.WaitUntil([&] { return lastSent() == "S"; }, 5)) << lastSent();
    tmux.SendKeys("f");
    EXPECT_TRUE(tmux.WaitFor("Radio:   none  (no radio is configured)", 5)) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

TEST(TrackStation, ListsHamlibsModels) {
    TempDir dir;
    const Outcome listed = RunProgram(TAV_TRACK_BINARY, dir.path(), "--list-models");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.rfind("Rotators (--rotator-model):\n     1  Hamlib  Dummy\n", 0), 0u);
    EXPECT_NE(listed.out.find("     2  Hamlib  NET rigctl\n"), std::string::npos);
}

// hamlib's dummy rotator reports azimuth -180 to 450 and elevation 0 to 90:
// asking more is refused before the screen starts, with nothing sent.
TEST(TrackStation, LimitsBeyondTheRotatorsRangeAreRefusedAtStart) {
    TempDir dir;
    CopyDemo(dir);
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    struct Case {
        const char* options;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"--flip", 2, "--flip needs elevation to 180, the rotator turns 0 to 90"},
        {"--az-max 540", 2, "--az-max 540 is past the rotator's 450"},
        // Within the range: past the check, the screen finds no terminal here.
        {"--az-max 450", 1, ""},
    };
    for (const Case& c : cases) {
        const Outcome run =
            RunProgram(TAV_TRACK_BINARY, dir.path(),
                       std::string("--at '20-01-2018 22:17:00' --satellite 'TISAT 1' --rotator ") +
                           rotctld.HostPort() + " " + c.options + " NASA50.TXT");
        EXPECT_EQ(run.status, c.status) << c.options << ": " << run.err;
        if (*c.said) {
            EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace tav
