#pragma once
// What TAV needs of the machine it runs on: the console (VirtualScreen), the
// keyboard, the beep, the real-time clock, the one-second timer event, pauses,
// file channels and the printer. TerminalPlatform is the real one,
// HeadlessPlatform serves tav-list, tests use FakePlatform.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Channels.h"
#include "platform/VirtualScreen.h"

namespace tav {

// The PC real-time clock: all two-digit values. The PC's clock was set to the
// station's local time; TAV emulates it as the true UTC plus the settings'
// offset, so it never depends on the machine's time zone.
struct RtcReading {
    int hour = 0, minute = 0, second = 0;
    int century = 0, year = 0, month = 1, day = 1;  // year within the century
};

// Keys as the program expects them: "" for none, one byte, or two bytes
// (0 then the scan code) for function and cursor keys.
namespace Keys {
inline const std::string Enter = "\r";
inline const std::string Backspace = "\b";
inline const std::string Escape = "\x1b";
inline const std::string Space = " ";
inline std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline const std::string F1 = Extended(59);
inline const std::string Up = Extended(72);
inline const std::string Down = Extended(80);
inline const std::string Left = Extended(75);
inline const std::string Right = Extended(77);
}  // namespace Keys

// Sink for printer output ("LPT1"): the system spooler.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    virtual void Write(std::string_view bytes) = 0;  // Failure{25} when the spooler is gone
    virtual void Close() = 0;                        // Failure{25} when the spooler failed
};

enum class TimerState { Disabled, Enabled, Held };

class Platform {
public:
    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    VirtualScreen& Screen() { return screen; }
    Channels& Files() { return *channels; }

    // --- keyboard -------------------------------------------------------
    // INKEY$: delivers a due timer tick, then polls once without waiting.
    std::string InKey();
    // Waits (in the kernel, never spinning) until a key comes; delivers
    // timer ticks meanwhile. Every "poll until a key" loop uses this.
    std::string WaitKey();
    virtual bool KeyWaiting() = 0;  // a key is there, not consumed
    virtual void Beep() = 0;

    // --- clock and timer --------------------------------------------------
    // The PC clock, aheadOfUtcHours ahead of the UTC second ClockSeconds counts.
    RtcReading ReadRtc(int aheadOfUtcHours);
    // ON TIMER(1) GOSUB handler / TIMER ON / TIMER OFF / TIMER STOP.
    void ArmTimer(std::function<void()> handler);
    void EnableTimer();   // delivers one remembered tick when it was held
    void DisableTimer();  // ticks are dropped
    void HoldTimer();     // ticks are remembered (one), not delivered
    TimerState Timer() const { return timerState; }
    // Delivers the tick if the clock's second has changed since the last look.
    void ServiceTimer();

    // SLEEP n: whole seconds, ended early by a key (which stays unread).
    virtual void Pause(int seconds) = 0;

    // --- printer --------------------------------------------------------
    virtual std::unique_ptr<PrinterSink> OpenPrinter() = 0;  // Failure{25}

    // Copies the screen to the terminal now (no-op without a terminal).
    virtual void Present() {}

protected:
    // One poll of the keyboard, never waiting.
    virtual std::string PollKey() = 0;
    // Sleep until a key arrives or the clock's next second, whichever is first.
    virtual void WaitForInput() = 0;
    // A count that grows by one each second of the real-time clock: the very
    // clock whose next second WaitForInput waits for, or a wait that ended on
    // the second would find no tick.
    virtual std::int64_t ClockSeconds() = 0;
    // Called by InKey: the terminal renders at most every 30 ms during output.
    virtual void MaybePresent() {}

private:
    VirtualScreen screen;
    std::unique_ptr<Channels> channels;
    std::function<void()> timerHandler;
    TimerState timerState = TimerState::Disabled;
    bool tickPending = false;
    std::int64_t lastTickSecond = 0;
    bool inHandler = false;
};

}  // namespace tav
