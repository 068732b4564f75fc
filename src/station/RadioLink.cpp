/*
 * Carries receive and transmit frequencies to a radio through hamlib and brings back what it is
 * tuned to. Tune() packs the pair into a Setpoint, receive first and transmit second, and posts it
 * to a LinkWorker; the worker holds the device object, whose Open, Send, Read and Close talk to
 * hamlib. Status() turns the worker's snapshot back into whole Hz. Open, Send and Read return
 * RIG_OK or the first error code they meet.
 */
#include "station/RadioLink.h"

#include <hamlib/rig.h>

#include <cmath>

#include "station/DaemonGuard.h"

namespace tav {

namespace {

// Link settings for every model: a stalled device gives up after 1 s, once.
int Configure(RIG* rig, const std::string& path) {
    const std::pair<const char*, std::string> conf[] = {
        {"rig_pathname", path}, {"timeout", "1000"}, {"retry", "0"}};
    for (const auto& [name, value] : conf) {
        // No device path: the model's own default (hamlib's dummies need none).
        if (value.empty()) continue;
        const int code = rig_set_conf(rig, rig_token_lookup(rig, name), value.c_str());
        if (code != RIG_OK) return code;
    }
    return RIG_OK;
}

// A frequency a radio can be tuned to; anything else from a daemon means the
// stream is out of step.
bool Plausible(freq_t f) { return std::isfinite(f) && f > 0.0 && f < 1e12; }

class HamlibRadio final : public StationDevice {
public:
    // Made on the caller's thread, before the link's thread calls into hamlib.
    explicit HamlibRadio(DeviceEndpoint endpoint) : endpoint(std::move(endpoint)) {
        PrepareHamlib();
    }
    ~HamlibRadio() override { Close(); }

    int Open() override {
        why.clear();
        rig = rig_init(endpoint.model);
        if (!rig) return -RIG_ECONF;
        const std::string path = GuardedPath(endpoint, &guard, &why);
        // A daemon without a path must stop here: Configure() would skip the empty value and
        // hamlib would use the model's default address instead. OpenFault() then gives whatever
        // GuardedPath left in why.
        if (endpoint.daemon && path.empty()) return -RIG_EIO;
        int code = Configure(rig, path);
        // After a failure rig is still set, so Close() has to run before the next Open().
        if (code == RIG_OK) code = rig_open(rig);
        return code;
    }

    std::string OpenFault() const override { return why; }

    void Close() override {
        // A second call, such as the destructor's after an earlier Close(), finds rig null and
        // does nothing.
        if (!rig) return;
        rig_close(rig);
        rig_cleanup(rig);
        rig = nullptr;
        guard.reset();
        // A reopened radio may have lost its split setting, so the next transmit frequency turns
        // it on again.
        split = false;
    }

    int Send(const Setpoint& s, const Logger& log) override {
        // Split comes before the frequencies, once per connection. The flag is set only on
        // success, so a refused command is tried again with the next transmit frequency.
        if (s.second && !split) {
            const int code = rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B);
            log(endpoint.daemon ? "S 1 VFOB" : "rig_set_split_vfo 1 VFOB", code);
            if (code != RIG_OK) return code;
            split = true;
        }
        if (s.first) {
            // Rounded once, so that the log shows the very number sent, such as "F 145900000" for
            // a daemon.
            const auto hz = std::llround(*s.first);
            const int code = rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(hz));
            log(Words("F", "rig_set_freq", hz), code);
            if (code != RIG_OK) return code;
        }
        if (s.second) {
            const auto hz = std::llround(*s.second);
            const int code = rig_set_split_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(hz));
            log(Words("I", "rig_set_split_freq", hz), code);
            if (code != RIG_OK) return code;
        }
        return RIG_OK;
    }

    // The code must be checked before reported is used: when the split query fails, first is
    // already filled.
    int Read(Setpoint& reported) override {
        reported = {};
        freq_t f = 0;
        int code = rig_get_freq(rig, RIG_VFO_CURR, &f);
        if (code != RIG_OK) return code;
        if (!Plausible(f)) return -RIG_EPROTO;
        reported.first = f;
        if (split) {
            code = rig_get_split_freq(rig, RIG_VFO_CURR, &f);
            if (code != RIG_OK) return code;
            if (!Plausible(f)) return -RIG_EPROTO;
            reported.second = f;
        }
        return RIG_OK;
    }

private:
    std::string Words(const char* daemonWord, const char* call, long long hz) const {
        return std::string(endpoint.daemon ? daemonWord : call) + " " + std::to_string(hz);
    }

    DeviceEndpoint endpoint;
    RIG* rig = nullptr;
    std::unique_ptr<DaemonGuard> guard;
    std::string why;
    bool split = false;
};

std::optional<long long> AsHz(const std::optional<double>& v) {
    if (!v) return std::nullopt;
    return std::llround(*v);
}

std::optional<RadioFrequencies> AsFrequencies(const std::optional<Setpoint>& s) {
    if (!s) return std::nullopt;
    return RadioFrequencies{AsHz(s->first), AsHz(s->second)};
}

std::optional<double> AsValue(const std::optional<long long>& hz) {
    if (!hz) return std::nullopt;
    return static_cast<double>(*hz);
}

}  // namespace

// The device is built as an argument of the worker, so PrepareHamlib() has run before the worker
// exists.
RadioLink::RadioLink(const DeviceEndpoint& endpoint, std::function<double()> clock, CommandLog* log)
    : worker(std::make_unique<LinkWorker>(std::make_unique<HamlibRadio>(endpoint), "radio",
                                          EndpointText(endpoint, "radio"), std::move(clock), log)) {
}

void RadioLink::Tune(const RadioFrequencies& f) {
    worker->Post({Setpoint::Kind::Set, AsValue(f.rxHz), AsValue(f.txHz)});
}

RadioStatus RadioLink::Status() const {
    const LinkSnapshot s = worker->Snapshot();
    return {s.state, s.line, AsFrequencies(s.commanded), AsFrequencies(s.reported)};
}

}  // namespace tav
