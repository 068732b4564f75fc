#include "platform/SpoolerPrinter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "platform/WriteAll.h"

extern char** environ;

namespace tav {

namespace {

constexpr std::size_t kPipeBuffer = 64 * 1024;

// The first executable of that name on PATH, or "".
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        // An empty PATH entry is the current directory.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

class SpoolerSink final : public PrinterSink {
public:
    SpoolerSink(int pipeFd, pid_t child) : pipeFd(pipeFd), child(child) {
        pending.reserve(kPipeBuffer);
    }

    // Only when a failure passes by: what was printed so far still goes out.
    ~SpoolerSink() override {
        if (pipeFd >= 0) {
            Send();
            ::close(pipeFd);
        }
        if (child > 0) Reap();
    }

    void Write(std::string_view bytes) override {
        if (pipeFd < 0) Fail(FailureCode::DeviceNotReady);
        pending.append(bytes);
        if (pending.size() >= kPipeBuffer && !Send()) Fail(FailureCode::DeviceNotReady);
    }

    void Close() override {
        if (pipeFd < 0 && child <= 0) return;
        bool ok = pipeFd >= 0 && Send();
        if (pipeFd >= 0 && ::close(pipeFd) != 0) ok = false;
        pipeFd = -1;
        const int status = Reap();
        if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Fail(FailureCode::DeviceNotReady);
        }
    }

private:
    // Writes the pending bytes; false when the spooler has gone away. A
    // spooler that dies must not take TAV with it, so SIGPIPE is ignored
    // while writing and EPIPE is the report.
    bool Send() {
        struct sigaction ignore {
        }, old{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old);
        const bool ok = WriteAll(pipeFd, pending) == 0;
        ::sigaction(SIGPIPE, &old, nullptr);
        pending.clear();
        return ok;
    }

    int Reap() {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
        child = -1;
        return status;
    }

    int pipeFd;
    pid_t child;
    std::string pending;
};

}  // namespace

std::unique_ptr<PrinterSink> OpenSpoolerPrinter() {
    // Fixed arguments only: "-s" keeps lp from printing its job number over the screen.
    std::string program = FindOnPath("lp");
    std::vector<const char*> argv{"lp", "-s", nullptr};
    if (program.empty()) {
        program = FindOnPath("lpr");
        argv = {"lpr", nullptr};
    }
    if (program.empty()) Fail(FailureCode::DeviceNotReady);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) Fail(FailureCode::DeviceNotReady);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The spooler's own messages would land on TAV's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own process group: Ctrl+C at TAV's terminal does not cancel a job already sent.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, &attributes,
                                       const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        Fail(FailureCode::DeviceNotReady);
    }
    return std::make_unique<SpoolerSink>(fds[1], child);
}

}  // namespace tav
