#include "station/LinkWorker.h"

#include <hamlib/rig.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>

#include "station/CommandLog.h"
#include "station/Hamlib.h"

namespace tav {

namespace {

// How often the device's own position or frequency is read back.
constexpr std::chrono::milliseconds kReadInterval(500);

// A fault of a link that was up, said the way an operator thinks of it.
std::string LinkFaultText(int code, const std::string& where) {
    if (code == -RIG_ETIMEOUT) return where + " stalled";
    if (code == -RIG_EIO) return "connection to " + where + " lost";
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
    wake.wait_until(lock, until, [&] { return stopping || (wakeOnPost && pending); });
}

// Every device call goes through here: the two links take turns in libhamlib.
template <typename Call>
static auto Serialized(Call call) {
    std::lock_guard lock(HamlibCalls());
    return call();
}

void LinkWorker::Fault(int code, const std::string& what, const std::string& why) {
    Serialized([&] { device->Close(); });
    open = false;
    const double delay = backoff.Next();
    std::lock_guard lock(mutex);
    status.state = LinkState::Fault;
    status.line = what + ": " + (why.empty() ? HamlibErrorText(code) : why);
    retrying = true;
    retryAt = Clock::now() + std::chrono::milliseconds(std::lround(delay * 1000.0));
    // Whatever was current is sent again on the next connection.
    if (target) pending = true;
}

bool LinkWorker::Connect() {
    {
        std::lock_guard lock(mutex);
        if (status.state != LinkState::Fault) status.line = "connecting to " + where;
    }
    const int code = Serialized([&] { return device->Open(); });
    if (code != 0) {
        // A daemon that takes the connection and never answers has stalled.
        Fault(code, code == -RIG_ETIMEOUT ? where + " stalled" : "cannot connect to " + where,
              device->OpenFault());
        return false;
    }
    open = true;
    backoff.Reset();
    std::lock_guard lock(mutex);
    status.state = LinkState::Connected;
    status.line = "connected to " + where;
    retrying = false;
    if (target) pending = true;  // a reconnected device gets the current target at once
    return true;
}

void LinkWorker::Command() {
    Setpoint setpoint;
    {
        std::lock_guard lock(mutex);
        if (!pending || !target) return;
        setpoint = *target;
        pending = false;
    }
    const int code = Serialized([&] { return device->Send(setpoint, logger); });
    if (code != 0 && IsLinkFault(code)) {
        Fault(code, LinkFaultText(code, where));
        return;
    }
    std::lock_guard lock(mutex);
    if (setpoint.kind == Setpoint::Kind::Set) status.commanded = setpoint;
    if (code == 0) {
        status.state = LinkState::Connected;
        status.line = "connected to " + where;
    } else {
        // The device answered but refused: the link itself is sound.
        status.state = LinkState::Fault;
        status.line = "refused by " + where + ": " + HamlibErrorText(code);
    }
}

void LinkWorker::ReadBack() {
    Setpoint reported;
    const int code = Serialized([&] { return device->Read(reported); });
    if (code != 0 && IsLinkFault(code)) {
        Fault(code, LinkFaultText(code, where));
        return;
    }
    std::lock_guard lock(mutex);
    if (code == 0) status.reported = reported;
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
    if (open) Serialized([&] { device->Close(); });
}

}  // namespace tav
