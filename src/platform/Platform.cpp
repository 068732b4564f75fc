#include "platform/Platform.h"

#include "platform/RealClock.h"

namespace tav {

namespace {

// Keeps the timer handler from nesting: set while it runs, cleared however
// it ends, a throw included.
class HandlerRunning {
public:
    explicit HandlerRunning(bool& flag) : flag(flag) { flag = true; }
    ~HandlerRunning() { flag = false; }
    HandlerRunning(const HandlerRunning&) = delete;
    HandlerRunning& operator=(const HandlerRunning&) = delete;

private:
    bool& flag;
};

}  // namespace

Platform::Platform() : channels(std::make_unique<Channels>(*this)) {}

Platform::~Platform() = default;

std::string Platform::InKey() {
    ServiceTimer();
    MaybePresent();
    return PollKey();
}

std::string Platform::WaitKey() {
    for (;;) {
        ServiceTimer();
        std::string key = PollKey();
        if (!key.empty()) return key;
        Present();
        WaitForInput();
    }
}

void Platform::ArmTimer(std::function<void()> handler) { timerHandler = std::move(handler); }

void Platform::EnableTimer() {
    // Ticks are counted from the moment the timer comes on: a second that
    // changed while it was off is no tick to deliver now.
    if (timerState == TimerState::Disabled) lastTickSecond = ClockSeconds();
    timerState = TimerState::Enabled;
    if (tickPending) {
        tickPending = false;
        lastTickSecond = ClockSeconds();
        if (timerHandler && !inHandler) {
            const HandlerRunning running(inHandler);
            timerHandler();
        }
    }
}

void Platform::DisableTimer() {
    timerState = TimerState::Disabled;
    tickPending = false;
}

void Platform::HoldTimer() {
    if (timerState != TimerState::Disabled) timerState = TimerState::Held;
}

void Platform::ServiceTimer() {
    if (inHandler) return;
    const std::int64_t now = ClockSeconds();
    if (now == lastTickSecond) return;
    lastTickSecond = now;
    switch (timerState) {
        case TimerState::Enabled:
            if (timerHandler) {
                const HandlerRunning running(inHandler);
                timerHandler();
            }
            break;
        case TimerState::Held:
            tickPending = true;
            break;
        case TimerState::Disabled:
            break;
    }
}

RtcReading Platform::ReadRtc(int aheadOfUtcHours) {
    return RtcAt(ClockSeconds() + static_cast<std::int64_t>(aheadOfUtcHours) * 3600);
}

}  // namespace tav
