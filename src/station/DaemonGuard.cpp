/*
 * Connects to a daemon over TCP, opens a listening socket on loopback and runs one thread that
 * carries bytes between the daemon and the single client it accepts. Requests go through
 * unchanged, while answers are filtered by character, line length and a budget that requests
 * refill. Open makes every descriptor before the constructor starts the thread, and the destructor
 * ends the thread through a pipe before it closes the sockets the thread uses.
 */
#include "station/DaemonGuard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tav {

namespace {

constexpr size_t kLongestLine = 256;
// The longest honest answer (rigctld's state dump) is about 500 bytes.
constexpr long kAnswerBudget = 4096;
constexpr int kConnectMs = 1000;

// A connected socket to host:port, or -1 with *why set.
int ConnectTo(const std::string& hostPort, std::string* why) {
    const size_t colon = hostPort.rfind(':');
    const std::string host = hostPort.substr(0, colon), port = hostPort.substr(colon + 1);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        *why = "unknown host " + host;
        return -1;
    }
    int fd = -1;
    std::string failure = "no address for " + host;
    for (addrinfo* a = found; a; a = a->ai_next) {
        // Non-blocking, so that connect returns at once and the poll below sets the limit on the
        // wait; each address tried gets its own kConnectMs.
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int error = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, kConnectMs) == 1) {
                // Writable only means that the attempt has ended; SO_ERROR tells how, with 0 for a
                // connection.
                socklen_t length = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            } else {
                error = ETIMEDOUT;
            }
        }
        if (error == 0) break;
        failure = error == ECONNREFUSED ? "connection refused (no daemon listening)"
                  : error == ETIMEDOUT  ? "no answer to the connection within 1 s"
                                        : std::strerror(error);
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd < 0) *why = failure;
    // Blocking again, because SendAll would take a full send buffer on a non-blocking socket for a
    // failure.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop; MSG_NOSIGNAL makes a closed peer an
        // error return instead of a SIGPIPE.
        const ssize_t put = ::send(fd, data, size, MSG_NOSIGNAL);
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

std::unique_ptr<DaemonGuard> DaemonGuard::Open(const std::string& hostPort, std::string* why) {
    const int daemon = ConnectTo(hostPort, why);
    if (daemon < 0) return nullptr;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 from the initialiser, so the system picks a free one, and getsockname below
    // reads it back for LocalPath.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int stop[2];
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(stop, O_CLOEXEC) != 0) {
        *why = std::string("no local relay: ") + std::strerror(errno);
        ::close(daemon);
        if (listener >= 0) ::close(listener);
        return nullptr;
    }
    return std::unique_ptr<DaemonGuard>(
        new DaemonGuard(daemon, listener, ntohs(address.sin_port), stop[0], stop[1]));
}

DaemonGuard::DaemonGuard(int daemon, int listener, int port, int stopRead, int stopWrite)
    : daemon(daemon), listener(listener), port(port), stopRead(stopRead), stopWrite(stopWrite) {
    thread = std::thread([this] { Relay(); });
}

DaemonGuard::~DaemonGuard() {
    ::close(stopWrite);  // wakes the relay's poll
    // The join comes before the other closes: Relay may still be using those descriptors, and a
    // closed number can be handed out again for another file.
    thread.join();
    ::close(stopRead);
    ::close(listener);
    ::close(daemon);
}

void DaemonGuard::Relay() {
    pollfd waiting[2] = {{listener, POLLIN, 0}, {stopRead, POLLIN, 0}};
    // Nothing is written to the pipe; closing its write end alone sets revents here, and a stop
    // wins over a client that arrives at the same moment.
    if (::poll(waiting, 2, -1) < 1 || waiting[1].revents != 0) return;
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;

    long budget = 0;      // answer bytes still allowed back
    size_t lineSize = 0;  // characters passed on the current answer line
    char in[4096], out[4096];
    for (;;) {
        pollfd fds[3] = {{client, POLLIN, 0}, {daemon, POLLIN, 0}, {stopRead, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
        if (fds[2].revents != 0) break;
        // Three newlines in one read would earn 12288 bytes but the cap leaves 8192; a read
        // without a newline earns nothing.
        if (fds[0].revents != 0) {
            const ssize_t got = ::recv(client, in, sizeof in, 0);
            if (got <= 0 || !SendAll(daemon, in, static_cast<size_t>(got))) break;
            // Each request earns room for one answer; leftovers never pile up.
            budget = std::min(2 * kAnswerBudget,
                              budget + kAnswerBudget * std::count(in, in + got, '\n'));
        }
        if (fds[1].revents != 0) {
            const ssize_t got = ::recv(daemon, in, sizeof in, 0);
            if (got <= 0) break;  // the daemon closed: hamlib sees the end too
            // Bytes that are not let through are dropped, not held back: of a 300-character line
            // the first 256 pass, then its newline, which resets the count. Once the budget is 0,
            // the rest of the read is dropped as well.
            size_t kept = 0;
            for (ssize_t i = 0; i < got && budget > 0; ++i) {
                const unsigned char c = static_cast<unsigned char>(in[i]);
                if (c == '\n') {
                    lineSize = 0;
                } else if (c < 0x20 || c > 0x7e || lineSize >= kLongestLine) {
                    continue;
                } else {
                    ++lineSize;
                }
                out[kept++] = static_cast<char>(c);
                --budget;
            }
            if (kept > 0 && !SendAll(client, out, kept)) break;
        }
    }
    ::close(client);
}

// For a daemon the returned path works only while *guard lives, as its destructor closes the
// listener behind it.
std::string GuardedPath(const DeviceEndpoint& endpoint, std::unique_ptr<DaemonGuard>* guard,
                        std::string* why) {
    if (!endpoint.daemon) return endpoint.path;
    *guard = DaemonGuard::Open(endpoint.path, why);
    return *guard ? (*guard)->LocalPath() : "";
}

}  // namespace tav
