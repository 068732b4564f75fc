// The links against hamlib's real daemons (dummy rotator and rig) and against
// a loopback server playing a broken daemon.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StationServers.h"
#include "station/CommandLog.h"
#include "station/Hamlib.h"
#include "station/RadioLink.h"
#include "station/RotatorLink.h"
#include "support/TempDir.h"

namespace tav {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kTrackingTime = 18000.5;  // 2027-04-14T12:00:00Z as a DayNumber

// The clock given to the links stands still, so the time column is the same on each log line and a
// whole log file can be compared as text.
double TrackingClock() { return kTrackingTime; }

// Polls until done() or the deadline; the link threads work meanwhile.
template <typename Done>
bool Within(std::chrono::seconds limit, Done done) {
    // The condition is tested before the deadline on each round, so it is tried at least once and
    // one that came true during the last sleep still counts. The limit is looked at only between
    // calls: a done() that blocks overruns it.
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Dereferences the parsed endpoint unchecked, so hostPort has to be one that DaemonEndpoint
// accepts. Within this namespace the plain name Daemon means this function, which is why the tests
// write tav::Daemon for the class.
DeviceEndpoint Daemon(const std::string& hostPort) {
    return *DaemonEndpoint(hostPort, kNetRotatorModel, kRotctldPort);
}

bool Reaches(const RotatorLink& link, AzEl want) {
    const RotatorStatus s = link.Status();
    return s.reported && std::fabs(s.reported->azimuth - want.azimuth) < 0.5 &&
           std::fabs(s.reported->elevation - want.elevation) < 0.5;
}

// A file that cannot be opened gives an empty text, which then fails the comparison with the
// expected log.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log without the tries a loaded daemon timed out (RPRT -5) and the link sent again at once:
// what the link asked for and what the daemon finally took.
std::string WithoutTimedOutTries(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Cuts at the last comma, leaving time, device and command without the reply. Two tries of one
    // command compare equal here because the tests' clock does not move.
    const auto command = [](const std::string& line) { return line.substr(0, line.rfind(',')); };
    std::string kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool timedOut = lines[i].ends_with(",RPRT -5");
        // Drops a timed-out line only if the next line repeats the same command: of "F 145803368"
        // answered by -5, -5 and 0, just the last stays. A timeout that ends the log or is
        // followed by another command is kept, so the comparison still shows it.
        if (timedOut && i + 1 < lines.size() && command(lines[i + 1]) == command(lines[i]))
            continue;
        kept += lines[i] + "\n";
    }
    return kept;
}

TEST(StationLink, RotatorIsTurnedAndReadBackAndLogged) {
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    TempDir dir;
    std::string error;
    // The log is declared before the link, which holds only a plain pointer to it: locals are
    // destroyed in reverse order, so the link ends first.
    auto log = CommandLog::Open((dir.path() / "station.csv").string(), &error);
    ASSERT_TRUE(log) << error;
    RotatorLink link(Daemon(rotctld.HostPort()), TrackingClock, log.get());
    link.Point({12.3, 6.0});
    ASSERT_TRUE(Within(20s, [&] { return Reaches(link, {12.3, 6.0}); })) << link.Status().line;
    const RotatorStatus s = link.Status();
    EXPECT_EQ(s.state, LinkState::Connected);
    EXPECT_EQ(s.line, "connected to " + rotctld.HostPort());
    // The commanded angle is the requested one to within rounding, unlike the reported one, which
    // gets the half degree of Reaches.
    EXPECT_NEAR(s.commanded->azimuth, 12.3, 1e-9);

    // A position the daemon refuses is reported and the link stays up.
    link.Point({500.0, 10.0});
    // The refusal shows as a Fault, and the next accepted position has to bring the state back to
    // Connected.
    ASSERT_TRUE(Within(10s, [&] { return link.Status().state == LinkState::Fault; }));
    EXPECT_EQ(link.Status().line, "refused by " + rotctld.HostPort() + ": invalid parameter");
    link.Point({14.0, 6.0});
    ASSERT_TRUE(Within(20s, [&] { return Reaches(link, {14.0, 6.0}); }));
    EXPECT_EQ(link.Status().state, LinkState::Connected);

    // The link is still alive here, so its lines must reach the file without waiting for a close.
    // Exactly three commands are expected: reading the position back leaves no line of its own.
    EXPECT_EQ(Slurp(dir.path() / "station.csv"),
              "time_utc,device,command,reply\n"
              "2027-04-14T12:00:00.000Z,rotator,P 12.30 6.00,RPRT 0\n"
              "2027-04-14T12:00:00.000Z,rotator,P 500.00 10.00,RPRT -1\n"
              "2027-04-14T12:00:00.000Z,rotator,P 14.00 6.00,RPRT 0\n");
}

TEST(StationLink, RadioIsTunedInSplitAndReadBack) {
    tav::Daemon rigctld(TAV_RIGCTLD, FreePort());
    TempDir dir;
    std::string error;
    auto log = CommandLog::Open((dir.path() / "station.csv").string(), &error);
    ASSERT_TRUE(log) << error;
    RadioLink link(*DaemonEndpoint(rigctld.HostPort(), kNetRadioModel, kRigctldPort), TrackingClock,
                   log.get());
    link.Tune({145803368, 435089841});
    ASSERT_TRUE(Within(10s, [&] {
        // Waits for both frequencies in one reading, exact to the hertz, since the link may have
        // tuned one before the other.
        const auto r = link.Status().reported;
        return r && r->rxHz == 145803368 && r->txHz == 435089841;
    })) << link.Status().line;
    // The order matters: split is switched on first, then the receive and then the transmit
    // frequency are set.
    EXPECT_EQ(WithoutTimedOutTries(Slurp(dir.path() / "station.csv")),
              "time_utc,device,command,reply\n"
              "2027-04-14T12:00:00.000Z,radio,S 1 VFOB,RPRT 0\n"
              "2027-04-14T12:00:00.000Z,radio,F 145803368,RPRT 0\n"
              "2027-04-14T12:00:00.000Z,radio,I 435089841,RPRT 0\n");
}

TEST(StationLink, RestartedRotctldIsReconnectedAndGetsTheTarget) {
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    RotatorLink link(Daemon(rotctld.HostPort()), TrackingClock);
    link.Point({9.0, 3.0});
    ASSERT_TRUE(Within(20s, [&] { return Reaches(link, {9.0, 3.0}); }));
    rotctld.Kill();
    // Nothing is posted after the kill, so the link has to notice the loss by itself.
    ASSERT_TRUE(Within(10s, [&] { return link.Status().state == LinkState::Fault; }));
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(link.Status().line.rfind("connection to " + rotctld.HostPort() + " lost: ", 0), 0u)
        << link.Status().line;
    EXPECT_NE(link.Status().line.find("; retry in "), std::string::npos) << link.Status().line;
    link.Point({15.0, 6.0});  // posted while the daemon is away
    rotctld.Start();          // a fresh dummy rotator, pointing at 0, 0
    // Arriving at 15, 6 and not at the earlier 9, 3 shows that the newest target outlives the lost
    // connection and is sent without another Point.
    ASSERT_TRUE(Within(40s, [&] { return Reaches(link, {15.0, 6.0}); })) << link.Status().line;
    EXPECT_EQ(link.Status().state, LinkState::Connected);
}

TEST(StationLink, AModelDrivenDirectlyNeedsNoDevicePath) {
    // hamlib's dummies, in this process: no daemon, no port.
    RotatorLink rotator(DeviceEndpoint{1, "", false}, TrackingClock);
    RadioLink radio(DeviceEndpoint{1, "", false}, TrackingClock);
    rotator.Point({12.0, 4.0});
    // No uplink is given, so only the receive frequency is checked below.
    radio.Tune({145800000, std::nullopt});
    ASSERT_TRUE(Within(20s, [&] {
        return Reaches(rotator, {12.0, 4.0});
    })) << rotator.Status().line;
    // Without a host and port to name, the status line gives the model number.
    EXPECT_EQ(rotator.Status().line, "connected to rotator model 1");
    ASSERT_TRUE(Within(10s, [&] {
        const RadioStatus s = radio.Status();
        return s.reported && s.reported->rxHz == 145800000;
    })) << radio.Status().line;
}

TEST(StationLink, DaemonNotRunningIsAFaultWithRetry) {
    // No target is posted: the link tries to connect from its construction on, and nothing listens
    // on the port just picked.
    RotatorLink link(Daemon("127.0.0.1:" + std::to_string(FreePort())), TrackingClock);
    ASSERT_TRUE(Within(10s, [&] { return link.Status().state == LinkState::Fault; }));
    // One copy serves both checks, because the worker may change the line between two calls of
    // Status.
    const std::string line = link.Status().line;
    EXPECT_EQ(line.rfind("cannot connect to 127.0.0.1:", 0), 0u) << line;
    EXPECT_NE(line.find("; retry in "), std::string::npos) << line;
}

TEST(StationLink, StalledDaemonLeavesTheCallerFree) {
    // An empty reply makes LineServer send nothing, so the connection is accepted but each command
    // stays unanswered.
    LineServer silent([](const std::string&) { return std::string(); });
    RotatorLink rotator(Daemon(silent.HostPort()), TrackingClock);
    RadioLink radio(*DaemonEndpoint(silent.HostPort(), kNetRadioModel, kRigctldPort),
                    TrackingClock);
    ASSERT_TRUE(Within(10s, [&] { return !silent.Lines().empty(); }));
    // The workers are now waiting for an answer; posting and reading status
    // must not wait with them (each would take the 1 s timeout otherwise).
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        rotator.Point({10.0 + i, 5.0});
        radio.Tune({145800000 + i, std::nullopt});
        (void)rotator.Status();
        (void)radio.Status();
    }
    // The loop makes eighty calls, and a single one that sat through a full 1 s timeout would
    // already break this limit.
    EXPECT_LT(Clock::now() - start, 500ms);
    // The silence must still be reported in the end, by each link in its own status line.
    ASSERT_TRUE(
        Within(10s,
               [&] {
                   return rotator.Status().line.find("no answer within 1 s") != std::string::npos &&
                          radio.Status().line.find("no answer within 1 s") != std::string::npos;
               }))
        << rotator.Status().line << " / " << radio.Status().line;
}

struct BrokenDaemon {
    const char* name;
    std::string reply;  // sent for every line received
};

// Runs the same test once for each kind of broken reply listed below.
class DaemonGarbage : public ::testing::TestWithParam<BrokenDaemon> {};

TEST_P(DaemonGarbage, NeitherCrashesNorHangsNorReadsAsAValue) {
    // The server is declared outside the inner block, so the links are destroyed while it can
    // still send: their shutdown must cope with a peer that keeps answering with garbage.
    LineServer broken([](const std::string&) { return GetParam().reply; });
    {
        RotatorLink rotator(Daemon(broken.HostPort()), TrackingClock);
        RadioLink radio(*DaemonEndpoint(broken.HostPort(), kNetRadioModel, kRigctldPort),
                        TrackingClock);
        rotator.Point({10.0, 5.0});
        radio.Tune({145800000, 435100000});
        // Two lines in total are enough; they need not come from different links.
        ASSERT_TRUE(Within(5s, [&] { return broken.Lines().size() >= 2; }));
        // Longer than the links' 1 s timeout, so a reply that never completes a line has had time
        // to be given up.
        std::this_thread::sleep_for(1500ms);
        // An azimuth of 0 is let through, but a number taken from the garbage is not. A NaN fails
        // as well, since it compares unequal to 0.
        EXPECT_FALSE(rotator.Status().reported && rotator.Status().reported->azimuth != 0.0);
        EXPECT_FALSE(radio.Status().reported);
    }  // the links end within their timeout
}

// The last argument names each test after its case, so the names must be unique and made of
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    StationLink, DaemonGarbage,
    ::testing::Values(BrokenDaemon{"OverlongLine", std::string(200000, '7') + "\n"},
                      BrokenDaemon{"Binary", std::string("\x00\xff\x1b[2J\x80\x01RPRT\x00\n", 13)},
                      BrokenDaemon{"NoNewline", "12.5"}, BrokenDaemon{"NotANumber", "nan\ninf\n"},
                      BrokenDaemon{"EndlessLines", std::string(60000, '\n')}),
    [](const ::testing::TestParamInfo<BrokenDaemon>& info) { return info.param.name; });

TEST(StationLink, BackoffDoublesUpToThirtySeconds) {
    Backoff backoff;
    // Doubling 16 would give 32, which is cut to 30; the second 30 shows that the wait stays
    // there.
    for (double want : {1.0, 2.0, 4.0, 8.0, 16.0, 30.0, 30.0}) EXPECT_EQ(backoff.Next(), want);
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), 1.0);
}

TEST(StationLink, EndpointsAndModels) {
    // A missing port becomes 4533, while an empty one, 0, 65536 or one with trailing letters is
    // refused. So are hosts containing a space or a semicolon.
    const struct {
        const char* text;
        const char* path;  // "" when refused
    } cases[] = {
        {"localhost", "localhost:4533"},
        {"127.0.0.1:14533", "127.0.0.1:14533"},
        {"rot.example.org:1", "rot.example.org:1"},
        {":4533", ""},
        {"host:", ""},
        {"host:0", ""},
        {"host:65536", ""},
        {"host:45x", ""},
        {"a b:4533", ""},
        {"host;rm -rf:4533", ""},
    };
    for (const auto& c : cases) {
        const auto endpoint = DaemonEndpoint(c.text, kNetRotatorModel, kRotctldPort);
        EXPECT_EQ(endpoint ? endpoint->path : "", c.path) << c.text;
    }
    std::ostringstream out;
    WriteHamlibModels(out);
    EXPECT_NE(out.str().find("\n     2  Hamlib  NET rotctl\n"), std::string::npos);
    EXPECT_NE(out.str().find("\n     2  Hamlib  NET rigctl\n"), std::string::npos);
    // A missing "Rotators" heading fails here too, because npos is the largest value find can
    // return.
    EXPECT_LT(out.str().find("Rotators"), out.str().find("Radios"));
    EXPECT_TRUE(HamlibHasRotatorModel(1));
    EXPECT_FALSE(HamlibHasRadioModel(999999));
}

TEST(StationLink, LogAppendsAndSaysWhyItCannotOpen) {
    TempDir dir;
    std::string error;
    const std::string path = (dir.path() / "station.csv").string();
    // The second run opens the file left by the first: it must add its line after the old one and
    // not repeat the header.
    for (int run = 0; run < 2; ++run) {
        auto log = CommandLog::Open(path, &error);
        ASSERT_TRUE(log) << error;
        log->Append(kTrackingTime, "radio", "F 145800000", -5);
    }
    EXPECT_EQ(Slurp(path),
              "time_utc,device,command,reply\n"
              "2027-04-14T12:00:00.000Z,radio,F 145800000,RPRT -5\n"
              "2027-04-14T12:00:00.000Z,radio,F 145800000,RPRT -5\n");
    // Open does not create the missing folder; it returns null and leaves the system's reason in
    // error.
    EXPECT_FALSE(CommandLog::Open((dir.path() / "no" / "such.csv").string(), &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace tav
