/*
 * Runs a shell command at a pass's AOS or LOS and keeps one line of text about how it went. Handle
 * counts the bell and starts the command without waiting for it; Poll, which has to be called
 * regularly, notices its end or that it runs long. Each kind of event has its own job, and a pid
 * above 0 means that job's command has not been collected yet. Say numbers the messages of both
 * jobs in one sequence, from which Shown picks the one that Line and Fault report.
 */
#include "track/PassAlarms.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/TimeScale.h"
#include "platform/VisibleText.h"

extern char** environ;

namespace tav {

namespace {

// Has to name each variable AlarmEnvironment adds, or an inherited one of that name would stand in
// the environment twice.
const char* const kPassVariables[] = {"TAV_EVENT",   "TAV_SATELLITE", "TAV_CATALOG",
                                      "TAV_AOS_UTC", "TAV_LOS_UTC",   "TAV_MAX_ELEVATION"};

// Run times are taken from the steady clock, which setting the system's time does not move.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsPassVariable(const char* entry) {
    for (const char* name : kPassVariables) {
        const std::size_t length = std::strlen(name);
        // The '=' keeps a longer name such as TAV_EVENTS from matching TAV_EVENT.
        if (std::strncmp(entry, name, length) == 0 && entry[length] == '=') return true;
    }
    return false;
}

// The name as it reads on the screen: a command's failure names the satellite.
std::string EventName(const PassEvent& event) {
    return (event.kind == PassEventKind::Aos ? "AOS of " : "LOS of ") +
           VisibleText(event.satellite);
}

}  // namespace

std::vector<std::string> AlarmEnvironment(const PassEvent& event, const char* const* base) {
    std::vector<std::string> environment;
    // Inherited pass variables are left out, as when tav-track itself was started from an alarm
    // command; a null base adds nothing.
    for (const char* const* entry = base; entry != nullptr && *entry != nullptr; ++entry) {
        if (!IsPassVariable(*entry)) environment.emplace_back(*entry);
    }
    char elevation[32];
    std::snprintf(elevation, sizeof elevation, "%.1f", event.maxElevation);
    // A NUL would end the value early anyway: the name is cut there in the open.
    const std::string name = event.satellite.substr(0, event.satellite.find('\0'));
    environment.push_back(std::string("TAV_EVENT=") +
                          (event.kind == PassEventKind::Aos ? "AOS" : "LOS"));
    environment.push_back("TAV_SATELLITE=" + name);
    environment.push_back("TAV_CATALOG=" + event.catalog);
    environment.push_back("TAV_AOS_UTC=" + IsoUtc(UnixSecondOf(event.aos)));
    environment.push_back("TAV_LOS_UTC=" +
                          (event.noLos ? std::string() : IsoUtc(UnixSecondOf(event.los))));
    environment.push_back(std::string("TAV_MAX_ELEVATION=") + elevation);
    return environment;
}

PassAlarms::PassAlarms(AlarmSetup setup) : setup(std::move(setup)) {
    aosJob.option = "--on-aos";
    losJob.option = "--on-los";
}

// Commands still running are the user's: they go on after tav-track ends.
PassAlarms::~PassAlarms() = default;

void PassAlarms::Handle(const PassEvent& event) {
    if (setup.bell) ++bells;
    const bool aos = event.kind == PassEventKind::Aos;
    const std::string& command = aos ? setup.onAos : setup.onLos;
    if (!command.empty()) Start(aos ? aosJob : losJob, command, event);
}

void PassAlarms::Start(Job& job, const std::string& command, const PassEvent& event) {
    // Collects a command that has ended since the last call; otherwise its old pid would still
    // count as running and this event would be refused.
    Poll();
    if (job.pid > 0) {
        Say(job,
            std::string(job.option) + " still running: not started again at " + EventName(event),
            true);
        return;
    }
    const std::vector<std::string> environment = AlarmEnvironment(event, environ);
    // envp points into the strings of environment, so that vector must stay unchanged until
    // posix_spawn has returned.
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char shell[] = "sh", dashC[] = "-c";
    char* argv[] = {shell, dashC, const_cast<char*>(command.c_str()), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Not over the screen: a command that wants its output kept redirects it in CMD.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The file actions run in the order added: stdout has to be opened before stderr is made a
    // copy of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // The station's connections and the log stay tav-track's own.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals would pass on to the command through exec; it starts with none
    // blocked and the default action for these six, so that it can be ended as usual.
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGCHLD}) {
        sigaddset(&defaults, signal);
    }
    sigemptyset(&mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &mask);
    // Its own process group: keys typed at the screen never reach it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    // The error number is the return value, not errno. A command the shell cannot find is no error
    // here: the shell starts, and Poll later sees exit status 127.
    const int error = posix_spawn(&pid, "/bin/sh", &files, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        Say(job, std::string(job.option) + " could not start: " + std::strerror(error), true);
        return;
    }
    job.pid = pid;
    job.started = SteadySeconds();
    job.hangSaid = false;
    job.event = EventName(event);
    Say(job, std::string(job.option) + " running (" + job.event + ")", false);
}

void PassAlarms::Poll() {
    for (Job* job : {&aosJob, &losJob}) {
        if (job->pid <= 0) continue;
        int status = 0;
        const pid_t done = waitpid(job->pid, &status, WNOHANG);
        if (done == 0) {
            const double running = SteadySeconds() - job->started;
            // Said once a run; the command is left running.
            if (!job->hangSaid && running >= setup.hangSeconds) {
                job->hangSaid = true;
                char text[96];
                std::snprintf(text, sizeof text, " still running after %.0f s", running);
                Say(*job, job->option + (" (" + job->event + ")") + text, true);
            }
            continue;
        }
        // Collected or lost, the process can no longer be waited for, and the system may give its
        // number to another.
        job->pid = -1;
        const std::string head = job->option + (" (" + job->event + ")");
        char text[96];
        if (done < 0) {
            std::snprintf(text, sizeof text, ": lost its process (%s)", std::strerror(errno));
            Say(*job, head + text, true);
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            Say(*job, head + " done", false);
        } else if (WIFEXITED(status)) {
            // 127: the shell found no such command.
            std::snprintf(text, sizeof text, " failed: exit status %d", WEXITSTATUS(status));
            Say(*job, head + text, true);
        } else {
            // Without WUNTRACED waitpid reports ended processes only, so what did not exit was
            // ended by a signal.
            std::snprintf(text, sizeof text, " failed: ended by signal %d", WTERMSIG(status));
            Say(*job, head + text, true);
        }
    }
}

int PassAlarms::TakeBells() {
    const int taken = bells;
    bells = 0;
    return taken;
}

bool PassAlarms::Running() const { return aosJob.pid > 0 || losJob.pid > 0; }

void PassAlarms::Say(Job& job, std::string text, bool isFault) {
    job.said = std::move(text);
    job.fault = isFault;
    job.serial = ++serial;
}

// An AOS fault numbered 4 is shown over an LOS message "done" numbered 7; between two faults or
// two plain messages the higher number wins.
const PassAlarms::Job* PassAlarms::Shown() const {
    const Job* shown = nullptr;
    for (const Job* job : {&aosJob, &losJob}) {
        if (job->said.empty()) continue;
        // A fault stays in sight until its command runs again.
        const bool before = shown == nullptr || (job->fault && !shown->fault) ||
                            (job->fault == shown->fault && job->serial > shown->serial);
        if (before) shown = job;
    }
    return shown;
}

const std::string& PassAlarms::Line() const {
    // Line returns a reference, so the empty text has to outlive the call.
    static const std::string none;
    const Job* shown = Shown();
    return shown != nullptr ? shown->said : none;
}

bool PassAlarms::Fault() const {
    const Job* shown = Shown();
    return shown != nullptr && shown->fault;
}

}  // namespace tav
