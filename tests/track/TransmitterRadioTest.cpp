// A satellite's transmitters worked on hamlib's dummy radio through the real
// rigctld: the frequencies, the split frequency, the mode and the tone the
// radio holds after a simulated pass, the tuning's direction on inverting
// and non-inverting transponders, and a turn of the radio's own knob.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "companion/Transmitters.h"
#include "station/StationServers.h"
#include "track/StationControl.h"
#include "track/TrackLive.h"
#include "track/TransmitterBook.h"

namespace tav {
namespace {

constexpr double kC = 299792.458;

TransmitterList Fixture() {
    std::ifstream in(TAV_SOURCE_DIR "/tests/data/transmitters.json");
    std::stringstream text;
    text << in.rdbuf();
    return ParseTransmitters(text.str());
}

// The first line the daemon answers a request with, asked in its own protocol
// (rigctl's network client reads the split frequency its own way).
std::string AskOnce(const std::string& hostPort, const std::string& request) {
    const int port = std::stoi(hostPort.substr(hostPort.rfind(':') + 1));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string line = request + "\n";
        if (write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
            char c = 0;
            while (read(fd, &c, 1) == 1 && c != '\n') answer += c;
        }
    }
    close(fd);
    return answer;
}

// A loaded daemon may drop a fresh connection unanswered: asked again then.
std::string AskDaemon(const std::string& hostPort, const std::string& request) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (std::string answer = AskOnce(hostPort, request); !answer.empty()) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

// The operator's hand: rigctl, as from another program on the same daemon.
void TurnKnob(const std::string& hostPort, long long hz) {
    const std::string command = std::string(TAV_RIGCTL) + " -m 2 -r " + hostPort + " F " +
                                std::to_string(hz) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

SatelliteNow Satellite(const std::string& catalog, double rangeRate) {
    SatelliteNow s;
    s.name = catalog;
    s.catalog = catalog;
    s.entry.up = s.entry.hasPass = true;
    s.entry.pass.aos = 18000.0;
    s.entry.pass.los = 18001.0;
    s.look.rangeRateKmS = rangeRate;
    return s;
}

StationSetup RadioAt(const Daemon& rigctld) {
    StationSetup setup;
    setup.options.radio = DaemonEndpoint(rigctld.HostPort(), kNetRadioModel, kRigctldPort);
    return setup;
}

// Hands the station the satellite each simulated second, as the live screen
// does (the knob's turn goes into the book), until done() or 20 s have gone.
template <typename Done>
bool Follow(StationControl& station, TransmitterBook& book, SatelliteNow& s, UtcInstant& now,
            Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const double knob = station.TakeKnobHz(); knob != 0.0)
            book.AddTuneHz(CatalogOf(s), knob);
        book.Describe(s);
        station.Follow(TargetOf(s, now, {}, &book));
        if (done()) return true;
        now = Later(now, 1.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(TransmitterRadio, APassLeavesTheRadioOnTheTransmittersFrequenciesModeAndTone) {
    struct Case {
        const char* name;
        const char* catalog;
        double downHz, upHz;  // at the satellite
        const char* mode;     // as the radio holds it
        const char* txMode;   // in split
        const char* tone;     // tenths of Hz
    };
    const Case cases[] = {
        {"SO-50 FM", "27607", 436795000.0, 145850000.0, "FM", "FM", "670"},
        {"AO-7 mode B, inverting", "07530", 145950000.0, 432150000.0, "USB", "LSB", "0"},
    };
    const TransmitterList list = Fixture();
    for (const Case& c : cases) {
        Daemon rigctld(TAV_RIGCTLD, FreePort());
        rigctld.Start();
        TransmitterBook book(list.transmitters, {}, false, std::nullopt);
        StationControl station(RadioAt(rigctld));
        SatelliteNow s = Satellite(c.catalog, -6.0);
        UtcInstant utc{1555200000.0};
        // The range rate from approaching to receding, a second at a time.
        ASSERT_TRUE(Follow(station, book, s, utc, [&] {
            s.look.rangeRateKmS = std::min(6.0, s.look.rangeRateKmS + 1.0);
            return s.look.rangeRateKmS >= 6.0;
        })) << c.name;
        const long long rx = std::llround(c.downHz * (1.0 - 6.0 / kC));
        const long long tx = std::llround(c.upHz / (1.0 - 6.0 / kC));
        // The radio is set one command at a time: wait for all of it, then say what is off.
        const auto settled = [&] {
            const std::string at = rigctld.HostPort();
            return std::llabs(std::stoll("0" + AskDaemon(at, "f")) - rx) <= 1 &&
                   std::llabs(std::stoll("0" + AskDaemon(at, "i")) - tx) <= 1 &&
                   AskDaemon(at, "m") == c.mode && AskDaemon(at, "x") == c.txMode &&
                   AskDaemon(at, "c") == c.tone && AskDaemon(at, "s") == "1";
        };
        Follow(station, book, s, utc, settled);
        EXPECT_NEAR(std::stod(AskDaemon(rigctld.HostPort(), "i")), static_cast<double>(tx), 1.0)
            << c.name;
        EXPECT_EQ(AskDaemon(rigctld.HostPort(), "m"), c.mode) << c.name;
        EXPECT_EQ(AskDaemon(rigctld.HostPort(), "x"), c.txMode) << c.name;
        EXPECT_EQ(AskDaemon(rigctld.HostPort(), "c"), c.tone) << c.name;
        EXPECT_EQ(AskDaemon(rigctld.HostPort(), "s"), "1") << c.name;
    }
}

TEST(TransmitterRadio, TuningMovesTheUplinkWithTheDownlinkOrAgainstItWhenInverting) {
    struct Case {
        const char* name;
        int next;  // presses of t from the first choice
        double upPerDown;
    };
    const Case cases[] = {{"AO-7 mode B, inverting", 0, -1.0}, {"AO-7 mode A", 1, 1.0}};
    const TransmitterList list = Fixture();
    for (const Case& c : cases) {
        TransmitterBook book(list.transmitters, {}, false, std::nullopt);
        for (int i = 0; i < c.next; ++i) book.Next(7530);
        SatelliteNow before = Satellite("07530", 3.0), after = before;
        book.Describe(before);
        for (int i = 0; i < 12; ++i) book.AddTuneHz(7530, 100.0);  // 1.2 kHz: within the band
        book.Describe(after);
        // At the satellite the downlink moved 1.2 kHz; here both carry its Doppler.
        EXPECT_NEAR((*after.downlinkMHz - *before.downlinkMHz) * 1e6, 1200.0 * (1 - 3.0 / kC), 1e-3)
            << c.name;
        EXPECT_NEAR((*after.uplinkMHz - *before.uplinkMHz) * 1e6,
                    c.upPerDown * 1200.0 * (1 + 3.0 / kC), 1e-3)
            << c.name;
        // The passband's edge stops the tuning (mode B and A are 50 and 100 kHz wide).
        for (int i = 0; i < 100; ++i) book.AddTuneHz(7530, 1000.0);
        EXPECT_EQ(book.TuneHz(7530), c.next == 0 ? 25000.0 : 50000.0) << c.name;
    }
}

TEST(TransmitterRadio, AKnobTurnedOnTheRadioIsKeptAndTheUplinkFollowsIt) {
    Daemon rigctld(TAV_RIGCTLD, FreePort());
    rigctld.Start();
    const TransmitterList list = Fixture();
    TransmitterBook book(list.transmitters, {}, false, std::nullopt);
    StationControl station(RadioAt(rigctld));
    SatelliteNow s = Satellite("07530", 0.0);  // no Doppler: the numbers stay put
    UtcInstant utc{1555200000.0};
    const std::string at = rigctld.HostPort();
    auto onRadio = [&](const char* request) { return std::stoll("0" + AskDaemon(at, request)); };
    ASSERT_TRUE(Follow(station, book, s, utc,
                       [&] { return onRadio("f") == 145950000 && onRadio("i") == 432150000; }));
    // The operator turns the knob 700 Hz up.
    TurnKnob(at, 145950700);
    ASSERT_TRUE(Follow(station, book, s, utc, [&] { return book.TuneHz(7530) != 0.0; }));
    EXPECT_EQ(book.TuneHz(7530), 700.0);
    // Several updates later the radio is still where the knob left it, and
    // the inverting transponder's uplink went 700 Hz down.
    int updates = 0;
    ASSERT_TRUE(Follow(station, book, s, utc, [&] { return ++updates == 5; }));
    ASSERT_TRUE(Follow(station, book, s, utc, [&] { return onRadio("i") == 432149300; }));
    EXPECT_EQ(onRadio("f"), 145950700);
    EXPECT_EQ(book.TuneHz(7530), 700.0);
}

}  // namespace
}  // namespace tav
