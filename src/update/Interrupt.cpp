/*
 * Records SIGINT, SIGTERM or SIGHUP in a flag that the program polls, so that it stops where it
 * chooses and then ends by that same signal. The handler does no more than store the number.
 * StopSignalsHeld blocks the three in the calling thread until it puts the earlier mask back.
 */
#include "update/Interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <initializer_list>

namespace tav {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress returns, and the loop looks at the flag.
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

const volatile std::sig_atomic_t* StopFlag() { return &stopSignal; }

bool StopRequested() { return stopSignal != 0; }

void EndByStopSignal() {
    const int signal = stopSignal != 0 ? static_cast<int>(stopSignal) : SIGTERM;
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    // Raised while blocked, the signal would stay pending and raise would return, leaving the exit
    // below to end the process.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

StopSignalsHeld::StopSignalsHeld() {
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, &previous);
}

// The saved mask, not a plain unblock: an inner holder leaves the signals blocked for an outer
// one.
StopSignalsHeld::~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace tav
