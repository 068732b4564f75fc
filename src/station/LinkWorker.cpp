#include "station/LinkWorker.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>

#include "station/CommandLog.h"

namespace tav {

namespace {

// How often the device's own position or frequency is read back.
constexpr std::chrono::milliseconds kReadInterval(500);

// How long a target posted before a reconnection waits for a fresh one.
constexpr std::chrono::milliseconds kFreshWait(1000);

// A fault of a link that was up, said the way an operator thinks of it.
std::string LinkFaultText(const DeviceResult& r, const std::string& where) {
    if (r.kind == DeviceResult::Kind::Stalled) return where + " stalled";
    if (r.kind == DeviceResult::Kind::Lost) return "connection to " + where + " lost";
    return where;
}

}  // namespace

double Backoff::Next() {
    delay = delay == 0.0 ? 1.0 : std::min(30.0, delay * 2.0);
    return delay;
}

LinkWorker::LinkWorker(std::unique_ptr<StationDevice> device, std::string deviceName,
                       std::string where, std::function<double()> clock, CommandLog* log)
    : device(std::move(device)),
      deviceName(std::move(deviceName)),
      where(std::move(where)),
      clock(std::move(clock)),
      log(log) {
    logger = [this](const std::string& words, int code) {
        if (this->log) this->log->Append(this->clock(), this->deviceName, words, code);
    };
    status.line = "connecting to " + this->where;
    thread = std::thread([this] { Run(); });
}

LinkWorker::~LinkWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void LinkWorker::Post(const Setpoint& setpoint) {
    {
        std::lock_guard lock(mutex);
        target = setpoint;
        pending = true;
        postedAt = Clock::now();
        holdUntil = {};
    }
    wake.notify_all();
}

void LinkWorker::Reconnect() {
    {
        std::lock_guard lock(mutex);
        reconnectAsked = true;
    }
    wake.notify_all();
}

LinkSnapshot LinkWorker::Snapshot() const {
    std::lock_guard lock(mutex);
    LinkSnapshot snapshot = status;
    if (retrying) {
        const auto left = std::chrono::duration<double>(retryAt - Clock::now()).count();
        snapshot.line +=
            "; retry in " + std::to_string(std::max(0L, std::lround(std::ceil(left)))) + " s";
    }
    return snapshot;
}

void LinkWorker::Wait(Clock::time_point until, bool wakeOnPost) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, until, [&] {
        return stopping || reconnectAsked || (wakeOnPost && pending && Clock::now() >= holdUntil);
    });
}

void LinkWorker::Fault(const DeviceResult& result, const std::string& what) {
    device->Close();
    open = false;
    const double delay = backoff.Next();
    std::lock_guard lock(mutex);
    status.state = LinkState::Fault;
    status.line = what + ": " + result.why;
    retrying = true;
    retryAt = Clock::now() + std::chrono::milliseconds(std::lround(delay * 1000.0));
    // Whatever is current then is sent on the next connection.
    if (target) pending = true;
}

// The device answered: the link is up, and its back-off starts afresh.
void LinkWorker::Answered() {
    backoff.Reset();
    status.state = LinkState::Connected;
    status.line = "connected to " + where;
}

bool LinkWorker::Connect() {
    {
        std::lock_guard lock(mutex);
        if (status.state != LinkState::Fault) status.line = "connecting to " + where;
    }
    const DeviceResult result = device->Open();
    if (!result.Done()) {
        Fault(result, result.kind == DeviceResult::Kind::Stalled ? where + " stalled"
                                                                 : "cannot connect to " + where);
        return false;
    }
    open = true;
    std::lock_guard lock(mutex);
    // A fault stays on the screen until the device answers again.
    retrying = false;
    status.range = device->Range();
    if (target) {
        pending = true;
        // Posted before the outage: the screen's next target is the one to send.
        if (Clock::now() - postedAt > kFreshWait) holdUntil = Clock::now() + kFreshWait;
    }
    return true;
}

void LinkWorker::Command() {
    Setpoint setpoint;
    {
        std::lock_guard lock(mutex);
        if (!pending || !target || Clock::now() < holdUntil) return;
        setpoint = *target;
        pending = false;
    }
    const DeviceResult result = device->Send(setpoint, logger);
    if (result.LinkFault()) {
        Fault(result, LinkFaultText(result, where));
        return;
    }
    std::lock_guard lock(mutex);
    if (setpoint.kind == Setpoint::Kind::Set) status.commanded = setpoint;
    if (result.Done()) {
        ++status.commands;
        Answered();
    } else {
        // The device answered but refused: the link itself is sound.
        backoff.Reset();
        status.state = LinkState::Fault;
        status.line = "refused by " + where + ": " + result.why;
    }
}

void LinkWorker::ReadBack() {
    Setpoint reported;
    const DeviceResult result = device->Read(reported);
    if (result.LinkFault()) {
        Fault(result, LinkFaultText(result, where));
        return;
    }
    std::lock_guard lock(mutex);
    if (!result.Done()) return;
    if (reported.first)
        status.reported = reported;
    else
        status.reported.reset();
    status.readAfter = status.commands;
    // A refusal stays shown until the next command, and a reading is no sign
    // of life while a command waits its turn (a daemon may answer p and never P).
    if (!pending && (status.state != LinkState::Fault || status.line.rfind("refused", 0) != 0))
        Answered();
}

void LinkWorker::Run() {
    // A daemon that closes its end makes a write raise SIGPIPE in the thread
    // that wrote; blocked here, the write fails with EPIPE instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    auto nextRead = Clock::now();
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            if (reconnectAsked) {
                // The operator asked: the next attempt is now, with a fresh back-off.
                reconnectAsked = false;
                backoff.Reset();
                retryAt = Clock::now();
                retrying = false;
                status.state = LinkState::Connecting;
                status.line = "reconnecting to " + where;
                if (open) {
                    device->Close();
                    open = false;
                }
            }
        }
        if (!open) {
            // Only this thread writes retryAt.
            if (Clock::now() < retryAt) {
                Wait(retryAt, false);
                continue;
            }
            if (!Connect()) continue;
        }
        Command();
        if (open && Clock::now() >= nextRead) {
            ReadBack();
            nextRead = Clock::now() + kReadInterval;
        }
        if (open) Wait(nextRead, true);
    }
    if (open) device->Close();
}

}  // namespace tav
