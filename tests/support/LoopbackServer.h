#pragma once
// The one accept loop of the tests' servers: a TCP listener on 127.0.0.1 on
// a port the kernel picks, an acceptor thread, one thread per connection
// running the test's handler, and a clean stop: Stop() (or the destructor)
// wakes every wait, joins every thread and closes every socket.
//
// An owner whose handler reaches its own members declares the server last,
// so that it stops before those members go.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tav {

// A port on 127.0.0.1 nothing listens on at the moment (for a daemon the
// test starts itself).
int FreeLoopbackPort();

class LoopbackServer {
public:
    // One accepted connection as its handler sees it.
    class Connection {
    public:
        Connection(int fd, int stopFd) : fd(fd), stopFd(stopFd) {}
        // Appends what arrives next to into; false once the peer has closed
        // or the server stops.
        bool Receive(std::string& into);
        // The whole of bytes, or false.
        bool Send(const std::string& bytes);
        // What can go at once without waiting (a daemon that answers
        // regardless of whether it is read).
        void SendNow(const std::string& bytes);
        // No more bytes from here: the peer reads the end.
        void EndSending();
        // Waits until the server stops: a peer that never gets an answer.
        void WaitForStop();

    private:
        int fd;
        int stopFd;
    };
    using Handler = std::function<void(Connection&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port); }
    // Ends every connection open now, as a daemon that restarts would.
    void DropConnections();
    void Stop();

private:
    void Accept();

    Handler handler;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;
    std::vector<std::thread> connections;
    std::mutex lock;
    std::vector<int> open;
};

}  // namespace tav
