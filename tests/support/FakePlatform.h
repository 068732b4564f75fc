#pragma once
// The platform screen tests drive: a script of keys that throws when it runs
// out (so no test can hang), a clock the test sets, a beep counter, the
// recorded pauses and an in-memory printer.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tav {

class FakePlatform : public Platform {
public:
    // A script entry that is no key: polling it advances the clock by one
    // second (so a timer tick falls due) and yields "".
    static const std::string kTick;
    // Thrown when the program polls or waits for a key past the script's end.
    struct ScriptExhausted {};

    FakePlatform();
    ~FakePlatform() override;

    void PushKeys(std::initializer_list<std::string> keys);
    void PushKey(const std::string& key);
    void Type(const std::string& text);  // each byte one key
    std::size_t KeysLeft() const { return script.size(); }

    // The true UTC; it starts at 20 January 2018, 12:00:00. The PC clock the
    // program reads is this plus the offset it asks for.
    void SetClock(int year, int month, int day, int hour, int minute, int second);
    void AdvanceClock(int seconds);

    bool KeyWaiting() override;
    void Beep() override { ++beeps; }
    void Pause(int seconds) override;
    std::unique_ptr<PrinterSink> OpenPrinter() override;
    void Present() override { ++presents; }  // counted, nothing to draw

    int beeps = 0;
    int presents = 0;
    std::vector<int> pauses;
    // The in-memory printer; when not ready, opening or writing it fails
    // with Failure{25}.
    std::string printerBytes;
    bool printerReady = true;
    int printerCloses = 0;
    // Send the printer through the real spooler instead (OpenSpoolerPrinter).
    bool useSpooler = false;

protected:
    std::string PollKey() override;
    void WaitForInput() override;
    std::int64_t ClockSeconds() override { return clock; }

private:
    std::deque<std::string> script;
    std::int64_t clock = 0;  // seconds since 1 January 1970 00:00 UTC
};

}  // namespace tav
