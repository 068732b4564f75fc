/*
 * Turns setpoints into one-line text commands for a hamlib daemon, and the daemon's answers back
 * into setpoints, for a rotator and a radio. Both devices sit on a shared base that owns the
 * socket and folds a nonzero reply code into a refusal, so link and device faults reach the caller
 * as one DeviceResult. Open has to come first: without a socket a request ends as Lost. Commands
 * are logged with their code, reads are not. The radio also remembers what it last sent, to leave
 * out repeats.
 */
#include "station/DaemonDevices.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "station/DaemonSocket.h"
#include "station/Hamlib.h"

namespace tav {

namespace {

// A frequency a radio can be tuned to; a read-back outside it is no reading.
bool Plausible(double hz) { return hz > 0.0 && hz < 1e12; }

// The part of a daemon device that holds the connection and asks.
class DaemonDevice : public StationDevice {
public:
    explicit DaemonDevice(std::string hostPort) : hostPort(std::move(hostPort)) {}

    DeviceResult Open() override {
        DeviceResult fault;
        // A failed connect leaves socket null, and that alone marks the device as not connected.
        socket = DaemonSocket::Connect(hostPort, &fault);
        return socket ? DeviceResult{} : fault;
    }
    void Close() override { socket.reset(); }

protected:
    // The request's answer; a refusal is the RPRT code in hamlib's words.
    DeviceResult Ask(const std::string& request, int lines, std::vector<std::string>* answer,
                     int* code) {
        if (!socket) return {DeviceResult::Kind::Lost, "not connected"};
        DeviceResult r = socket->Ask(request, lines, answer, code);
        // A completed exchange can still carry a refusal; code counts only then, as a broken
        // exchange need not have set it.
        if (r.Done() && *code != 0) r = {DeviceResult::Kind::Refused, HamlibErrorText(*code)};
        return r;
    }
    // A command answered by RPRT only, logged as it went out.
    DeviceResult Command(const std::string& words, const Logger& log) {
        std::vector<std::string> answer;
        int code = 0;
        DeviceResult r = Ask(words, 0, &answer, &code);
        // Without an answer, code may still hold its initial 0, which would read as success in the
        // log, so -5 is written instead.
        log(words, r.Done() || r.kind == DeviceResult::Kind::Refused ? code : -5);
        return r;
    }

    std::string hostPort;
    std::unique_ptr<DaemonSocket> socket;
};

class Rotator final : public DaemonDevice {
public:
    using DaemonDevice::DaemonDevice;

    DeviceResult Open() override {
        // Cleared before connecting, so a failed reopening cannot leave the previous connection's
        // limits in force.
        range.reset();
        DeviceResult r = DaemonDevice::Open();
        if (!r.Done()) return r;
        // The state dump names the axes' range as "max_az=450.000000" lines.
        std::vector<std::string> answer;
        int code = 0;
        r = Ask("\\dump_state", -1, &answer, &code);
        if (r.kind == DeviceResult::Kind::Refused) return {};  // an old daemon: no range known
        if (!r.Done()) return r;
        DeviceRange found;
        int seen = 0;
        for (const std::string& line : answer) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            // "max_az=450.000000" gives the key "max_az" and the value 450; other keys, and values
            // that are no number, are passed over.
            const std::string key = line.substr(0, equals);
            const std::optional<double> value = ParseNumber(line.substr(equals + 1));
            if (!value) continue;
            double* field = key == "min_az"   ? &found.minAz
                            : key == "max_az" ? &found.maxAz
                            : key == "min_el" ? &found.minEl
                            : key == "max_el" ? &found.maxEl
                                              : nullptr;
            if (field) *field = *value, ++seen;
        }
        // With fewer than four values found, range stays empty and Open still succeeds.
        if (seen == 4) range = found;
        return {};
    }

    DeviceResult Send(const Setpoint& s, const Logger& log) override {
        if (s.kind == Setpoint::Kind::Stop) return Command("S", log);
        if (s.kind == Setpoint::Kind::Park) return Command("K", log);
        char words[64];
        // A setpoint that is neither Stop nor Park must carry both angles, as both are
        // dereferenced: 123.456 and 45 go out as "P 123.46 45.00".
        std::snprintf(words, sizeof words, "P %.2f %.2f", *s.first, *s.second);
        return Command(words, log);
    }

    DeviceResult Read(Setpoint& reported) override {
        reported = {};
        std::vector<std::string> answer;
        int code = 0;
        DeviceResult r = Ask("p", 2, &answer, &code);
        if (!r.Done()) return r;
        const auto az = ParseNumber(answer[0]), el = ParseNumber(answer[1]);
        if (!az || !el) return {DeviceResult::Kind::Garbled, "garbled answer"};
        // Numbers beyond these bounds, such as an azimuth of 900, leave reported empty but still
        // return success, since the daemon did answer.
        if (std::fabs(*az) <= 720.0 && std::fabs(*el) <= 180.0)
            reported = {Setpoint::Kind::Set, *az, *el};
        return {};
    }

    std::optional<DeviceRange> Range() const override { return range; }

private:
    std::optional<DeviceRange> range;
};

class Radio final : public DaemonDevice {
public:
    using DaemonDevice::DaemonDevice;

    DeviceResult Open() override {
        // What was sent before is forgotten, so the first Send after a reconnect sets split, modes
        // and a nonzero tone again.
        split = false;
        sentMode.clear();
        sentTxMode.clear();
        sentTone.reset();
        return DaemonDevice::Open();
    }

    DeviceResult Send(const Setpoint& s, const Logger& log) override {
        // Split comes first because the transmit mode below waits for it. The flag is set only
        // after the command succeeds, so a failed one is tried again at the next Send; the modes
        // and the tone work the same way. Once on, split stays on until Open.
        if (s.second && !split) {
            if (DeviceResult r = Command("S 1 VFOB", log); !r.Done()) return r;
            split = true;
        }
        // The mode, the split's transmit mode and the tone go out once each
        // time they change: the frequency alone follows the Doppler.
        if (!s.mode.empty() && s.mode != sentMode) {
            if (DeviceResult r = Command("M " + s.mode + " 0", log); !r.Done()) return r;
            sentMode = s.mode;
        }
        if (split && !s.txMode.empty() && s.txMode != sentTxMode) {
            if (DeviceResult r = Command("X " + s.txMode + " 0", log); !r.Done()) return r;
            sentTxMode = s.txMode;
        }
        // A tone is turned off only once one was set.
        if (s.toneHz && s.toneHz != sentTone && (sentTone || *s.toneHz != 0.0)) {
            // Sent in tenths of a hertz: 67.0 goes out as "C 670". A 0 after that goes out as "C
            // 0", but is skipped while sentTone is empty.
            if (DeviceResult r = Command("C " + std::to_string(std::lround(*s.toneHz * 10.0)), log);
                !r.Done())
                return r;
            sentTone = s.toneHz;
        }
        // The frequencies are not compared with the last ones sent: they go out on each Send that
        // carries them, unless an earlier command failed.
        if (s.first)
            if (DeviceResult r = Command("F " + Hz(*s.first), log); !r.Done()) return r;
        if (s.second)
            if (DeviceResult r = Command("I " + Hz(*s.second), log); !r.Done()) return r;
        return {};
    }

    DeviceResult Read(Setpoint& reported) override {
        reported = {};
        std::optional<double> rx, tx;
        if (DeviceResult r = ReadOne("f", &rx); !r.Done()) return r;
        // The transmit frequency is asked for only once Send has switched split on.
        if (split)
            if (DeviceResult r = ReadOne("i", &tx); !r.Done()) return r;
        // An odd value (above 1 THz, say) is no reading, but the link is sound.
        if (rx && Plausible(*rx)) {
            // A transmit reading counts only beside a plausible receive one; without that,
            // reported stays empty and the result is still success.
            reported.first = rx;
            if (tx && Plausible(*tx)) reported.second = tx;
        }
        return {};
    }

private:
    // Rounds to whole hertz: 145800000.4 becomes "145800000".
    static std::string Hz(double hz) { return std::to_string(std::llround(hz)); }

    DeviceResult ReadOne(const char* request, std::optional<double>* hz) {
        std::vector<std::string> answer;
        int code = 0;
        DeviceResult r = Ask(request, 1, &answer, &code);
        if (!r.Done()) return r;
        *hz = ParseNumber(answer[0]);
        if (!*hz) return {DeviceResult::Kind::Garbled, "garbled answer"};
        return {};
    }

    bool split = false;
    std::string sentMode, sentTxMode;
    std::optional<double> sentTone;
};

}  // namespace

// Nothing is connected here: the address is only stored until Open is called.
std::unique_ptr<StationDevice> DaemonRotator(std::string hostPort) {
    return std::make_unique<Rotator>(std::move(hostPort));
}

std::unique_ptr<StationDevice> DaemonRadio(std::string hostPort) {
    return std::make_unique<Radio>(std::move(hostPort));
}

}  // namespace tav
