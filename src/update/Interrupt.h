#pragma once
// Ctrl+C, kill and hang-up during a run: a download stops at once (nothing of
// it is on disk yet), a file being replaced is finished or dropped whole first,
// then tav-update ends by that signal.

#include <csignal>

namespace tav {

// SIGINT, SIGTERM and SIGHUP set the stop flag instead of ending the program.
void InstallStopHandlers();
const volatile std::sig_atomic_t* StopFlag();
bool StopRequested();
// Ends the program by the signal that asked it to stop, as if unhandled.
[[noreturn]] void EndByStopSignal();

// While it lives, the stop signals wait: the steps of a replacement (temporary
// file, rename, backup, state) happen all or not at all.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous;
};

}  // namespace tav
