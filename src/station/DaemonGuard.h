#pragma once
// A relay between hamlib's network backend and a rotctld or rigctld, so that
// nothing a daemon sends reaches hamlib's parser unchecked (some input makes
// libhamlib 4.5 overrun its own buffers). hamlib connects to the guard on
// 127.0.0.1; the guard passes each request on and lets back only what an
// answer can be: printable lines of at most 256 characters, no more than a
// few kilobytes per request. Made once per connection, on the link's thread.

#include <memory>
#include <string>
#include <thread>

#include "station/Hamlib.h"

namespace tav {

class DaemonGuard {
public:
    // Connects to the daemon at "host:port" (giving up after 1 s); none, with
    // *why saying what failed ("connection refused"), when that is impossible.
    static std::unique_ptr<DaemonGuard> Open(const std::string& hostPort, std::string* why);
    ~DaemonGuard();
    DaemonGuard(const DaemonGuard&) = delete;
    DaemonGuard& operator=(const DaemonGuard&) = delete;

    // Where hamlib connects instead of the daemon: "127.0.0.1:port".
    std::string LocalPath() const { return "127.0.0.1:" + std::to_string(port); }

private:
    DaemonGuard(int daemon, int listener, int port, int stopRead, int stopWrite);
    void Relay();

    int daemon, listener, port;
    int stopRead, stopWrite;
    std::thread thread;
};

// The path hamlib opens for this endpoint: a daemon's through a new guard
// (kept in *guard), any other device's as it is; "" with *why when a daemon
// cannot be reached.
std::string GuardedPath(const DeviceEndpoint& endpoint, std::unique_ptr<DaemonGuard>* guard,
                        std::string* why);

}  // namespace tav
