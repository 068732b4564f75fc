/*
 * Wraps hamlib's C handles for rotators and radios as StationDevice objects. Open creates,
 * configures and opens a handle, Send and Read use it, and Close frees it, so Send and Read belong
 * between a successful Open and Close. Each call that takes a handle runs under the one
 * HamlibCalls() mutex, which all these devices share. ResultOf turns hamlib's codes into the
 * result kinds by which the link worker decides whether to drop the connection.
 */
#include "station/HamlibDevices.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace tav {

namespace {

// hamlib returns its error constants negated, hence the minus signs. Refused leaves the link up;
// the three other kinds make the worker close the device and retry later.
DeviceResult ResultOf(int code) {
    if (code == RIG_OK) return {};
    if (!IsLinkFault(code)) return {DeviceResult::Kind::Refused, HamlibErrorText(code)};
    const auto kind = code == -RIG_ETIMEOUT ? DeviceResult::Kind::Stalled
                      : code == -RIG_EPROTO ? DeviceResult::Kind::Garbled
                                            : DeviceResult::Kind::Lost;
    return {kind, HamlibErrorText(code)};
}

// Link settings for every model: a stalled device gives up after 1 s, once.
template <typename Handle, typename SetConf, typename Lookup>
int Configure(Handle* handle, const std::string& path, const char* pathName, SetConf setConf,
              Lookup lookup) {
    // Only the path's setting name differs between rotators and radios; the handle types differ
    // too, hence the template.
    const std::pair<const char*, std::string> conf[] = {
        {pathName, path}, {"timeout", "1000"}, {"retry", "0"}};
    for (const auto& [name, value] : conf) {
        // No device path: the model's own default (hamlib's dummies need none).
        if (value.empty()) continue;
        const int code = setConf(handle, lookup(handle, name), value.c_str());
        if (code != RIG_OK) return code;
    }
    return RIG_OK;
}

// A rotator handle with the travel limits read from its model.
class Rotator final : public StationDevice {
public:
    // Made on the caller's thread, before the link's thread calls into hamlib.
    explicit Rotator(DeviceEndpoint endpoint) : endpoint(std::move(endpoint)) { PrepareHamlib(); }
    ~Rotator() override { Close(); }

    // A failed Open keeps its handle, so Close must run before the next Open, or rot_init's result
    // would overwrite it. The link worker closes after each fault.
    DeviceResult Open() override {
        std::lock_guard lock(HamlibCalls());
        rot = rot_init(endpoint.model);
        // rot_init gives no code of its own, so a configuration error stands in for it.
        if (!rot) return ResultOf(-RIG_ECONF);
        int code = Configure(rot, endpoint.path, "rot_pathname", rot_set_conf, rot_token_lookup);
        if (code == RIG_OK) code = rot_open(rot);
        if (code == RIG_OK)
            range = DeviceRange{rot->caps->min_az, rot->caps->max_az, rot->caps->min_el,
                                rot->caps->max_el};
        return ResultOf(code);
    }

    // May be called repeatedly: the worker closes after a fault and the destructor closes again,
    // so a null handle means nothing is left to do.
    void Close() override {
        std::lock_guard lock(HamlibCalls());
        if (!rot) return;
        rot_close(rot);
        // Frees the handle, so it has to follow rot_close.
        rot_cleanup(rot);
        rot = nullptr;
    }

    // A Set needs both first (azimuth) and second (elevation), which are dereferenced unchecked;
    // Stop and Park use neither.
    DeviceResult Send(const Setpoint& s, const Logger& log) override {
        int code = RIG_OK;
        char words[64];
        {
            std::lock_guard lock(HamlibCalls());
            switch (s.kind) {
                case Setpoint::Kind::Set:
                    code = rot_set_position(rot, static_cast<azimuth_t>(*s.first),
                                            static_cast<elevation_t>(*s.second));
                    std::snprintf(words, sizeof words, "rot_set_position %.2f %.2f", *s.first,
                                  *s.second);
                    break;
                case Setpoint::Kind::Stop:
                    code = rot_stop(rot);
                    std::snprintf(words, sizeof words, "rot_stop");
                    break;
                case Setpoint::Kind::Park:
                    code = rot_park(rot);
                    std::snprintf(words, sizeof words, "rot_park");
                    break;
            }
        }
        // Logged after the lock is released, so that writing the log does not hold up other
        // devices waiting for hamlib.
        log(words, code);
        return ResultOf(code);
    }

    DeviceResult Read(Setpoint& reported) override {
        reported = {};
        azimuth_t az = 0;
        elevation_t el = 0;
        int code;
        {
            std::lock_guard lock(HamlibCalls());
            code = rot_get_position(rot, &az, &el);
        }
        if (code != RIG_OK) return ResultOf(code);
        // An implausible position, such as azimuth 725, leaves reported empty but still returns
        // success: the worker then clears the shown reading and keeps the link.
        if (std::isfinite(az) && std::isfinite(el) && std::fabs(az) <= 720.0 &&
            std::fabs(el) <= 180.0)
            reported = {Setpoint::Kind::Set, az, el};
        return {};
    }

    std::optional<DeviceRange> Range() const override { return range; }

private:
    DeviceEndpoint endpoint;
    ROT* rot = nullptr;
    // Empty until the first successful Open, then kept through Close.
    std::optional<DeviceRange> range;
};

// A frequency a radio can be tuned to; a read-back outside it is no reading.
bool Plausible(freq_t f) { return std::isfinite(f) && f > 0.0 && f < 1e12; }

// Remembers the split, modes and tone the radio has accepted, so that a stream of frequency
// updates does not repeat them.
class Radio final : public StationDevice {
public:
    explicit Radio(DeviceEndpoint endpoint) : endpoint(std::move(endpoint)) { PrepareHamlib(); }
    ~Radio() override { Close(); }

    DeviceResult Open() override {
        std::lock_guard lock(HamlibCalls());
        // Forgotten on every Open, so the first Send on a new connection sets everything again,
        // whatever state the radio came back in.
        split = false;
        sentMode.clear();
        sentTxMode.clear();
        sentTone.reset();
        rig = rig_init(endpoint.model);
        if (!rig) return ResultOf(-RIG_ECONF);
        int code = Configure(rig, endpoint.path, "rig_pathname", rig_set_conf, rig_token_lookup);
        if (code == RIG_OK) code = rig_open(rig);
        return ResultOf(code);
    }

    void Close() override {
        std::lock_guard lock(HamlibCalls());
        if (!rig) return;
        rig_close(rig);
        rig_cleanup(rig);
        rig = nullptr;
    }

    // Split comes first because the transmit mode and frequency depend on it, and the frequencies
    // come last. The first failure ends the call, and what was sent before it stays in effect.
    // Each setting is remembered only after success, so a refused one is tried again on the next
    // Send.
    DeviceResult Send(const Setpoint& s, const Logger& log) override {
        if (s.second && !split) {
            const int code = Locked(
                [&] { return rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B); });
            log("rig_set_split_vfo 1 VFOB", code);
            if (code != RIG_OK) return ResultOf(code);
            split = true;
        }
        if (!s.mode.empty() && s.mode != sentMode) {
            const rmode_t mode = rig_parse_mode(s.mode.c_str());
            const int code = Locked(
                [&] { return rig_set_mode(rig, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE); });
            log("rig_set_mode " + s.mode, code);
            if (code != RIG_OK) return ResultOf(code);
            sentMode = s.mode;
        }
        // Without split there is no separate transmit side to set.
        if (split && !s.txMode.empty() && s.txMode != sentTxMode) {
            const rmode_t mode = rig_parse_mode(s.txMode.c_str());
            const int code = Locked(
                [&] { return rig_set_split_mode(rig, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE); });
            log("rig_set_split_mode " + s.txMode, code);
            if (code != RIG_OK) return ResultOf(code);
            sentTxMode = s.txMode;
        }
        // A tone is turned off only once one was set.
        if (s.toneHz && s.toneHz != sentTone && (sentTone || *s.toneHz != 0.0)) {
            // hamlib takes tenths of a hertz: 88.5 becomes 885. After a tone, 0.0 is sent once and
            // remembered, so a second 0.0 is skipped.
            const auto tenths = static_cast<tone_t>(std::lround(*s.toneHz * 10.0));
            const int code = Locked([&] { return rig_set_ctcss_tone(rig, RIG_VFO_CURR, tenths); });
            log("rig_set_ctcss_tone " + std::to_string(tenths), code);
            if (code != RIG_OK) return ResultOf(code);
            sentTone = s.toneHz;
        }
        // Receive frequency, rounded to whole hertz and sent every time, even if unchanged.
        if (s.first) {
            const auto hz = std::llround(*s.first);
            const int code =
                Locked([&] { return rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(hz)); });
            log("rig_set_freq " + std::to_string(hz), code);
            if (code != RIG_OK) return ResultOf(code);
        }
        // Transmit frequency; split is already on here, since a set second switched it on above.
        if (s.second) {
            const auto hz = std::llround(*s.second);
            const int code = Locked(
                [&] { return rig_set_split_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(hz)); });
            log("rig_set_split_freq " + std::to_string(hz), code);
            if (code != RIG_OK) return ResultOf(code);
        }
        return {};
    }

    DeviceResult Read(Setpoint& reported) override {
        reported = {};
        freq_t rx = 0, tx = 0;
        int code = Locked([&] { return rig_get_freq(rig, RIG_VFO_CURR, &rx); });
        // The transmit side is read only once this connection has switched split on.
        if (code == RIG_OK && split)
            code = Locked([&] { return rig_get_split_freq(rig, RIG_VFO_CURR, &tx); });
        if (code != RIG_OK) return ResultOf(code);
        // Without a plausible receive frequency the transmit one is dropped too, and the empty
        // reading still counts as success.
        if (Plausible(rx)) {
            reported.first = rx;
            if (split && Plausible(tx)) reported.second = tx;
        }
        return {};
    }

private:
    // Holds the mutex for one call only, so other devices can take turns between the steps of a
    // Send. The mutex is not recursive: call must not lock it again.
    template <typename Call>
    static int Locked(Call call) {
        std::lock_guard lock(HamlibCalls());
        return call();
    }

    DeviceEndpoint endpoint;
    RIG* rig = nullptr;
    // Set by Send and cleared only by Open; a later setpoint without a transmit frequency leaves
    // split on.
    bool split = false;
    std::string sentMode, sentTxMode;
    // Empty means no tone was set on this connection, which differs from 0.0, a tone turned off.
    std::optional<double> sentTone;
};

}  // namespace

std::unique_ptr<StationDevice> HamlibRotator(const DeviceEndpoint& endpoint) {
    return std::make_unique<Rotator>(endpoint);
}

std::unique_ptr<StationDevice> HamlibRadio(const DeviceEndpoint& endpoint) {
    return std::make_unique<Radio>(endpoint);
}

}  // namespace tav
