#pragma once
// What the station tests talk to: hamlib's real daemons with their dummy
// devices, and a line server on 127.0.0.1 that answers each received line
// as the test says (or not at all), to play a broken daemon.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tav {

// A port on 127.0.0.1 nothing listens on at the moment.
int FreePort();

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
    ~LineServer();
    LineServer(const LineServer&) = delete;
    LineServer& operator=(const LineServer&) = delete;

    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port); }
    std::vector<std::string> Lines() const;  // every line received so far
    // The same, each with when it came.
    struct Received {
        std::chrono::steady_clock::time_point at;
        std::string line;
    };
    std::vector<Received> Stamped() const;
    // Ends every connection open now, as a daemon that restarts would.
    void Drop();

private:
    void Serve();
    void Answer(int fd);

    Handler handler;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;
    std::vector<std::thread> connections;
    mutable std::mutex lock;
    std::vector<Received> lines;
    std::vector<int> open;
};

}  // namespace tav
