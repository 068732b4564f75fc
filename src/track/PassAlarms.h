#pragma once
// What tav-track does at the AOS and LOS of the followed satellite: rings the
// bell and runs the user's commands. A command is /bin/sh -c with the line
// exactly as the user wrote it; the pass reaches it only through the
// environment, so no satellite name is ever read as shell text. It runs
// beside the screen: its input and output on /dev/null, reaped when done,
// reported when it fails or hangs, and not started again while it runs.

#include <sys/types.h>

#include <string>
#include <vector>

#include "track/PassWatch.h"

namespace tav {

struct AlarmSetup {
    bool bell = false;
    std::string onAos, onLos;   // empty: none
    double hangSeconds = 60.0;  // still running after this long: said on the screen
};

// The environment of a command: base without the pass's variables, then
// TAV_EVENT, TAV_SATELLITE, TAV_CATALOG, TAV_AOS_UTC, TAV_LOS_UTC (empty for a
// satellite that never sets) and TAV_MAX_ELEVATION.
std::vector<std::string> AlarmEnvironment(const PassEvent& event, const char* const* base);

class PassAlarms {
public:
    explicit PassAlarms(AlarmSetup setup);
    ~PassAlarms();
    PassAlarms(const PassAlarms&) = delete;
    PassAlarms& operator=(const PassAlarms&) = delete;

    void Handle(const PassEvent& event);
    // Reaps the commands that ended and notes those that hang; call often.
    void Poll();
    // The bells asked for since the last call.
    int TakeBells();
    // For the screen: the latest fault of a command not since run well, else
    // the latest thing a command did; empty: nothing yet.
    const std::string& Line() const;
    bool Fault() const;
    bool Running() const;

private:
    struct Job {
        const char* option = "";
        pid_t pid = -1;
        double started = 0.0;  // steady seconds
        bool hangSaid = false;
        std::string event;  // "AOS of ISS": what it runs for
        std::string said;
        bool fault = false;
        long serial = 0;  // the order of what was said
    };
    void Start(Job& job, const std::string& command, const PassEvent& event);
    void Say(Job& job, std::string text, bool isFault);
    const Job* Shown() const;

    AlarmSetup setup;
    Job aosJob, losJob;
    int bells = 0;
    long serial = 0;
};

}  // namespace tav
