#pragma once
// The platform of the batch program tav-list: no terminal and no keyboard.
// The screen is kept (nothing shows it), the clock is the real one, pauses
// return at once and the printer is the system spooler.

#include "platform/Platform.h"
#include "platform/RealClock.h"

namespace tav {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    bool KeyWaiting() override { return false; }
    void Beep() override {}
    void Pause(int) override {}
    std::unique_ptr<PrinterSink> OpenPrinter() override;

protected:
    std::string PollKey() override { return ""; }
    // No key can ever come: a wait for one would last for ever, so it is
    // refused as a device that is not ready (Failure{25}).
    void WaitForInput() override;
    std::int64_t ClockSeconds() override;
};

}  // namespace tav
