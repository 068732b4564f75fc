#pragma once
// The real console: the VirtualScreen drawn on a Linux terminal through
// ncursesw, keys decoded to the console's codes, the real clock, the system
// print spooler. The terminal is restored however TAV ends.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace tav {

// Thrown out of a key wait when the user pressed Ctrl+C or the process got
// SIGTERM or SIGHUP; the program's top ends TAV with exitStatus.
struct Interrupted {
    int exitStatus;
};

class TerminalPlatform : public Platform {
public:
    TerminalPlatform();
    ~TerminalPlatform() override;

    bool KeyWaiting() override;
    void Beep() override;
    void Pause(int seconds) override;
    std::unique_ptr<PrinterSink> OpenPrinter() override;
    void Present() override;

    // Restores the terminal; idempotent. A farewell that is not empty is left
    // readable at the top of the normal screen (CP437 shown as Unicode).
    void Shutdown(const std::string& farewell);

protected:
    std::string PollKey() override;
    void WaitForInput() override;
    std::int64_t ClockSeconds() override;
    void MaybePresent() override;

    struct State;

private:
    void CheckSignal();                            // acts on SIGTERM, SIGHUP, SIGINT
    [[noreturn]] void EndByInterrupt(int signal);  // closes the channels, throws Interrupted
    std::string ReadKeyNow();                      // one read of the terminal, never waiting

    std::unique_ptr<State> state;
};

}  // namespace tav
