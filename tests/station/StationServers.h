#pragma once
// What the station tests talk to: hamlib's real daemons with their dummy
// devices, and a line server on 127.0.0.1 that answers each received line
// as the test says (or not at all), to play a broken daemon.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace tav {

// A port on 127.0.0.1 nothing listens on at the moment.
inline int FreePort() { return FreeLoopbackPort(); }

// rotctld or rigctld -m 1 (the dummy device) on 127.0.0.1:port, stopped by
// the destructor.
class Daemon {
public:
    Daemon(std::string program, int port);
    ~Daemon() { Kill(); }
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    void Start();  // returns once the port accepts connections
    void Kill();
    int Port() const { return port; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port); }

private:
    std::string program;
    int port;
    pid_t pid = -1;
};

class LineServer {
public:
    // The bytes to send back for one received line ("" sends nothing).
    using Handler = std::function<std::string(const std::string& line)>;
    explicit LineServer(Handler handler);

    std::string HostPort() const { return server.HostPort(); }
    std::vector<std::string> Lines() const;  // every line received so far
    // The same, each with when it came.
    struct Received {
        std::chrono::steady_clock::time_point at;
        std::string line;
    };
    std::vector<Received> Stamped() const;
    // Ends every connection open now, as a daemon that restarts would.
    void Drop() { server.DropConnections(); }

private:
    void Answer(LoopbackServer::Connection& connection);

    Handler handler;
    mutable std::mutex lock;
    std::vector<Received> lines;
    LoopbackServer server;  // last: it stops before what its handler uses goes
};

}  // namespace tav
