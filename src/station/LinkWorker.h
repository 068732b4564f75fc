#pragma once
// The thread that talks to one station device (rotator or radio), so that a
// call which blocks (a daemon that stalls answers within its 1 s timeout
// only) never holds up the screen. The screen posts the latest setpoint and
// reads a status snapshot; setpoints never queue: only the newest is sent.
// After a link fault the worker closes the device and opens it again after
// 1, 2, 4 ... up to 30 s. The back-off ends only once the device answers,
// so a daemon that connects and then stalls backs off ever longer. A
// reopened device gets only a fresh setpoint: one posted before the outage
// waits a moment for the screen's next.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "station/StationDevice.h"

namespace tav {

class CommandLog;

enum class LinkState { Connecting, Connected, Fault };

struct LinkSnapshot {
    LinkState state = LinkState::Connecting;
    std::string line;  // one line for the screen
    std::optional<Setpoint> commanded, reported;
    std::optional<DeviceRange> range;  // as the device reports it, once open
    long commands = 0;                 // setpoints the device took so far
    long readAfter = -1;               // how many it had taken when `reported` was read
};

// 1, 2, 4 ... 30 s.
class Backoff {
public:
    double Next();
    void Reset() { delay = 0.0; }

private:
    double delay = 0.0;
};

class LinkWorker {
public:
    // device: "rotator" or "radio" in the log; where: the endpoint's text for
    // the status; clock: the tracking clock (UTC DayNumber) for the log.
    LinkWorker(std::unique_ptr<StationDevice> device, std::string deviceName, std::string where,
               std::function<double()> clock, CommandLog* log);
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    void Post(const Setpoint& setpoint);
    LinkSnapshot Snapshot() const;
    // Closes the device and opens it again at once, the back-off forgotten.
    void Reconnect();

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    bool Connect();
    void Fault(const DeviceResult& result, const std::string& what);
    void Answered();
    void Command();
    void ReadBack();
    void Wait(Clock::time_point until, bool wakeOnPost);

    std::unique_ptr<StationDevice> device;
    std::string deviceName, where;
    std::function<double()> clock;
    CommandLog* log;
    StationDevice::Logger logger;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool reconnectAsked = false;
    std::optional<Setpoint> target;  // the newest setpoint posted
    bool pending = false;            // target not yet sent on this connection
    Clock::time_point postedAt{};    // when target was posted
    Clock::time_point holdUntil{};   // a stale target waits for a fresh one until then
    LinkSnapshot status;
    bool retrying = false;  // status.line gains "; retry in N s" until retryAt
    Clock::time_point retryAt{};

    bool open = false;
    Backoff backoff;
    std::thread thread;  // last: starts once every member above is ready
};

}  // namespace tav
