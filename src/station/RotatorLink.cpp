/*
 * Turns a rotator through hamlib and reports where it points. Point, Stop and Park each post a
 * Setpoint to a LinkWorker; the worker holds the HamlibRotator, which opens the device, sends the
 * setpoint with the matching hamlib call and reads the position back. Azimuth travels in first and
 * elevation in second, and Status() unpacks them from one snapshot of the worker.
 */
#include "station/RotatorLink.h"

#include <hamlib/rotator.h>

#include <cmath>
#include <cstdio>

#include "station/DaemonGuard.h"

namespace tav {

namespace {

// Link settings for every model: a stalled device gives up after 1 s, once.
int Configure(ROT* rot, const std::string& path) {
    const std::pair<const char*, std::string> conf[] = {
        {"rot_pathname", path}, {"timeout", "1000"}, {"retry", "0"}};
    for (const auto& [name, value] : conf) {
        // No device path: the model's own default (hamlib's dummies need none).
        if (value.empty()) continue;
        const int code = rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str());
        if (code != RIG_OK) return code;
    }
    return RIG_OK;
}

class HamlibRotator final : public StationDevice {
public:
    // Made on the caller's thread, before the link's thread calls into hamlib.
    explicit HamlibRotator(DeviceEndpoint endpoint) : endpoint(std::move(endpoint)) {
        PrepareHamlib();
    }
    ~HamlibRotator() override { Close(); }

    int Open() override {
        why.clear();
        rot = rot_init(endpoint.model);
        if (!rot) return -RIG_ECONF;
        const std::string path = GuardedPath(endpoint, &guard, &why);
        // An empty path will do for a directly driven model but not for a daemon: hamlib would
        // fall back on the model's own address, not the one GuardedPath was asked about.
        if (endpoint.daemon && path.empty()) return -RIG_EIO;
        int code = Configure(rot, path);
        // Opened only once the path and timeout are in place. After a failure rot is still set,
        // and Close() frees it.
        if (code == RIG_OK) code = rot_open(rot);
        return code;
    }

    std::string OpenFault() const override { return why; }

    void Close() override {
        if (!rot) return;
        rot_close(rot);
        rot_cleanup(rot);
        rot = nullptr;
        // Dropped last, when hamlib has let go of the path that GuardedPath gave along with it.
        guard.reset();
    }

    int Send(const Setpoint& s, const Logger& log) override {
        int code = RIG_OK;
        char words[64];
        switch (s.kind) {
            // A Set needs both angles, as Point() gives them.
            case Setpoint::Kind::Set:
                code = rot_set_position(rot, static_cast<azimuth_t>(*s.first),
                                        static_cast<elevation_t>(*s.second));
                // The log line is rounded to a tenth while the command keeps the finer value: an
                // azimuth of 123.46 is logged as 123.5.
                std::snprintf(words, sizeof words, "%s %.1f %.1f",
                              endpoint.daemon ? "P" : "rot_set_position", *s.first, *s.second);
                break;
            case Setpoint::Kind::Stop:
                code = rot_stop(rot);
                std::snprintf(words, sizeof words, "%s", endpoint.daemon ? "S" : "rot_stop");
                break;
            case Setpoint::Kind::Park:
                code = rot_park(rot);
                std::snprintf(words, sizeof words, "%s", endpoint.daemon ? "K" : "rot_park");
                break;
        }
        log(words, code);
        return code;
    }

    int Read(Setpoint& reported) override {
        azimuth_t az = 0;
        elevation_t el = 0;
        const int code = rot_get_position(rot, &az, &el);
        if (code != RIG_OK) return code;
        // Whatever a daemon sends is parsed by hamlib: a value no rotator
        // reports means the stream is out of step, and the link is reopened.
        if (!std::isfinite(az) || !std::isfinite(el) || std::fabs(az) > 720.0 ||
            std::fabs(el) > 180.0)
            return -RIG_EPROTO;
        // Written only here, so a failed read leaves reported as it was. Elevations beyond 90 pass
        // the check above, since a flipped pass uses up to 180.
        reported = {Setpoint::Kind::Set, az, el};
        return RIG_OK;
    }

private:
    DeviceEndpoint endpoint;
    ROT* rot = nullptr;
    std::unique_ptr<DaemonGuard> guard;
    std::string why;
};

std::optional<AzEl> AsAzEl(const std::optional<Setpoint>& s) {
    // Stop and Park carry no angles and so come out as none, not as 0/0.
    if (!s || !s->first || !s->second) return std::nullopt;
    return AzEl{*s->first, *s->second};
}

}  // namespace

RotatorLink::RotatorLink(const DeviceEndpoint& endpoint, std::function<double()> clock,
                         CommandLog* log)
    : worker(std::make_unique<LinkWorker>(std::make_unique<HamlibRotator>(endpoint), "rotator",
                                          EndpointText(endpoint, "rotator"), std::move(clock),
                                          log)) {}

void RotatorLink::Point(const AzEl& p) {
    // The angles go out as given: overlap or flip must already be worked into them, as ToRotator
    // does.
    worker->Post({Setpoint::Kind::Set, p.azimuth, p.elevation});
}
void RotatorLink::Stop() { worker->Post({Setpoint::Kind::Stop, {}, {}}); }
void RotatorLink::Park() { worker->Post({Setpoint::Kind::Park, {}, {}}); }

RotatorStatus RotatorLink::Status() const {
    const LinkSnapshot s = worker->Snapshot();
    return {s.state, s.line, AsAzEl(s.commanded), AsAzEl(s.reported)};
}

}  // namespace tav
