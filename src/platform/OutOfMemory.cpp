#include "platform/OutOfMemory.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace tav {

namespace {

// Fixed buffers: the handler itself must not allocate.
char gLine[96] = "out of memory\n";
char gPath[4096] = "";
std::atomic<bool> gHasPath{false};
// 0: a stop signal acts at once; 1: held; above 1: the held signal, acted on at the release.
std::atomic<int> gHeld{0};
std::terminate_handler gPrevious = nullptr;

[[noreturn]] void ExitOutOfMemory() {
    // Threads that run out together say it once: the first writes the line and ends the
    // process, the others wait for that end.
    static std::atomic<bool> said{false};
    if (said.exchange(true)) {
        for (;;) ::pause();
    }
    if (gHasPath.load()) ::unlink(gPath);
    const std::size_t length = std::strlen(gLine);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, gLine, length);
    ::_exit(1);
}

// A bad_alloc thrown past every handler (not through operator new) ends the same way.
[[noreturn]] void Terminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            ExitOutOfMemory();
        } catch (...) {
        }
    }
    // Any other failure keeps the library's own words.
    if (gPrevious) gPrevious();
    std::abort();
}

// Only async-signal-safe calls: unlink, then the signal's own default action.
void RemoveThenStop(int signal) {
    // Held while a temporary file is being made and named: the release acts on it.
    int held = 1;
    if (gHeld.compare_exchange_strong(held, signal)) return;
    if (gHasPath.load()) ::unlink(gPath);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

}  // namespace

void RemoveOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveThenStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        // A signal the caller was started to ignore (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void HoldStopSignals() { gHeld.store(1); }

void ReleaseStopSignals() {
    const int signal = gHeld.exchange(0);
    if (signal > 1) RemoveThenStop(signal);
}

void ExitOnOutOfMemory(const char* program) {
    std::snprintf(gLine, sizeof gLine, "%.63s: out of memory\n", program);
    std::set_new_handler(ExitOutOfMemory);
    gPrevious = std::set_terminate(Terminate);
}

void RemoveOnOutOfMemory(const char* path) {
    gHasPath.store(false);
    if (!path || std::strlen(path) >= sizeof gPath) return;
    std::memcpy(gPath, path, std::strlen(path) + 1);
    gHasPath.store(true);
}

}  // namespace tav
