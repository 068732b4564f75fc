/*
 * Opens the TCP connection to a daemon and runs one request and answer at a time over it. Connect
 * resolves and dials the address, and the object then owns that descriptor until it is destroyed.
 * Ask sends the request and takes lines from ReadLine, which keeps surplus bytes in buffered for
 * its next call, so requests must not overlap. Failures come back as a DeviceResult, while an
 * error code the daemon itself reports comes back through *code.
 */
#include "station/DaemonSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tav {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLongestLine = 256;
// The longest honest answer (a daemon's state dump) is about 500 bytes.
constexpr long kAnswerBudget = 4096;
// Applies to each address tried and to each answer line separately.
constexpr int kTimeoutMs = 1000;

DeviceResult Fault(DeviceResult::Kind kind, std::string why) { return {kind, std::move(why)}; }

// A connected socket to host:port, or -1 with *why set.
int ConnectTo(const std::string& hostPort, std::string* why) {
    // The last colon splits the text, so "::1:4533" gives host "::1" and port "4533".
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
        // Non-blocking, so that connect returns at once with EINPROGRESS and poll can bound the
        // wait.
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int error = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, kTimeoutMs) == 1) {
                // Writable only means that the attempt has ended; SO_ERROR tells how, with 0 for
                // success.
                socklen_t length = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            } else {
                error = ETIMEDOUT;
            }
        }
        if (error == 0) break;
        // Overwritten by each failing address, so the caller hears about the last one tried.
        failure = error == ECONNREFUSED ? "connection refused"
                  : error == ETIMEDOUT  ? "no answer to the connection within 1 s"
                                        : std::strerror(error);
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd < 0) *why = failure;
    // Back to blocking: Ask then waits in send for room, where EAGAIN would count as a lost
    // connection.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::unique_ptr<DaemonSocket> DaemonSocket::Connect(const std::string& hostPort,
                                                    DeviceResult* fault) {
    std::string why;
    const int fd = ConnectTo(hostPort, &why);
    if (fd < 0) {
        *fault = Fault(DeviceResult::Kind::Lost, why);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<DaemonSocket>(new DaemonSocket(fd));
}

DaemonSocket::~DaemonSocket() { ::close(fd); }

DeviceResult DaemonSocket::ReadLine(std::string* line, long* budget) {
    // Set once per line, so bytes that trickle in do not extend the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        if (const size_t end = buffered.find('\n'); end != std::string::npos) {
            *line = buffered.substr(0, end);
            // Later lines stay buffered: after "123.4\n45.0\n" arrives in one piece, the next call
            // returns "45.0" without touching the socket.
            buffered.erase(0, end + 1);
            // Must come before the check below, which would reject the carriage return as
            // unprintable.
            if (!line->empty() && line->back() == '\r') line->pop_back();
            for (const char c : *line)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
                    return Fault(DeviceResult::Kind::Garbled, "garbled answer");
            return {};
        }
        if (buffered.size() > kLongestLine || *budget <= 0)
            return Fault(DeviceResult::Kind::Garbled, "garbled answer");
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        // A negative timeout would make poll wait forever, so an expired deadline skips it and
        // counts as no answer.
        const int ready = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Fault(DeviceResult::Kind::Stalled, "no answer within 1 s");
        char chunk[1024];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
            return Fault(DeviceResult::Kind::Lost,
                         got == 0 ? "closed by the daemon" : std::strerror(errno));
        buffered.append(chunk, static_cast<size_t>(got));
        *budget -= got;
    }
}

DeviceResult DaemonSocket::Ask(const std::string& request, int lines,
                               std::vector<std::string>* answer, int* code) {
    answer->clear();
    *code = 0;
    const std::string out = request + "\n";
    // send may take only part of the request; MSG_NOSIGNAL turns a closed peer into an error
    // return instead of SIGPIPE.
    for (size_t sent = 0; sent < out.size();) {
        const ssize_t put = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return Fault(DeviceResult::Kind::Lost, std::strerror(errno));
        sent += static_cast<size_t>(put);
    }
    // Shared by all the lines of this answer.
    long budget = kAnswerBudget;
    for (;;) {
        std::string line;
        if (DeviceResult r = ReadLine(&line, &budget); !r.Done()) return r;
        // Tested before a line is stored, so an error ends any kind of request early: "RPRT -1" to
        // a request for two values returns a done result with *code -1. Callers must check both.
        if (line.rfind("RPRT ", 0) == 0) {
            const std::optional<double> n = ParseNumber(line.substr(5));
            // The bound also keeps the cast to int in range.
            if (!n || *n != std::floor(*n) || std::fabs(*n) > 1000)
                return Fault(DeviceResult::Kind::Garbled, "garbled answer");
            *code = static_cast<int>(*n);
            // "RPRT 0" in place of the values asked for is no answer to them.
            if (*code == 0 && lines > 0)
                return Fault(DeviceResult::Kind::Garbled, "garbled answer");
            return {};
        }
        if (lines < 0 && line == "done") return {};
        answer->push_back(line);
        if (lines > 0 && static_cast<int>(answer->size()) == lines) return {};
        if (answer->size() > 64) return Fault(DeviceResult::Kind::Garbled, "garbled answer");
    }
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "12.5 dB" fails because parsing stops before the end, "1e999" by ERANGE, and "nan" by the
    // finite check.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tav
