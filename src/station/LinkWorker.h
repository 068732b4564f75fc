#pragma once
// The thread that talks to one station device (rotator or radio), so that a
// call which blocks (a daemon that stalls answers within its 1 s timeout
// only) never holds up the screen. The screen posts the latest setpoint and
// reads a status snapshot; setpoints never queue: only the newest is sent.
// After a link fault the worker closes the device and opens it again after
// 1, 2, 4 ... up to 30 s, and a reopened device gets the current setpoint at
// once.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tav {

class CommandLog;

// A value for the device: two numbers (azimuth and elevation, or receive and
// transmit Hz), or a bare action.
struct Setpoint {
    enum class Kind { Set, Stop, Park };
    Kind kind = Kind::Set;
    std::optional<double> first, second;
};

// One device behind hamlib. Every call may block up to the link's timeout;
// each returns hamlib's code (0, or negative).
class StationDevice {
public:
    virtual ~StationDevice() = default;
    // logCommand(words, code) for every command sent, in the log's words.
    using Logger = std::function<void(const std::string& words, int code)>;
    virtual int Open() = 0;
    // Why the last Open failed in words better than hamlib's code, or "".
    virtual std::string OpenFault() const { return ""; }
    virtual void Close() = 0;
    virtual int Send(const Setpoint& setpoint, const Logger& log) = 0;
    virtual int Read(Setpoint& reported) = 0;
};

enum class LinkState { Connecting, Connected, Fault };

struct LinkSnapshot {
    LinkState state = LinkState::Connecting;
    std::string line;  // one line for the screen
    std::optional<Setpoint> commanded, reported;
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

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    bool Connect();
    void Fault(int code, const std::string& what, const std::string& why = "");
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
    std::optional<Setpoint> target;  // the newest setpoint posted
    bool pending = false;            // target not yet sent on this connection
    LinkSnapshot status;
    bool retrying = false;  // status.line gains "; retry in N s" until retryAt
    Clock::time_point retryAt{};

    bool open = false;
    Backoff backoff;
    std::thread thread;  // last: starts once every member above is ready
};

}  // namespace tav
