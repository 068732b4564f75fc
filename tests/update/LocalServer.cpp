/*
 * Answers HTTP requests on a loopback socket from threads of its own. The constructor binds the
 * socket and starts Serve, which hands each accepted connection to a new thread running Answer.
 * Answer reads one request head, records it under the lock, asks the handler for a reply, sends it
 * and ends the connection. Waits on a socket also watch the read end of stopPipe, so that the
 * destructor can end them. The handler runs on the connection threads, possibly on several at
 * once.
 */
#include "LocalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace tav {

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The kernel may take only part of the data, so the loop moves on by what was taken. MSG_NOSIGNAL
// turns a client that has hung up into a false result instead of a SIGPIPE that would end the test
// program.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::send(fd, data, size, MSG_NOSIGNAL);
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

LocalServer::LocalServer(Handler handler) : handler(std::move(handler)) {
    if (::pipe(stopPipe) != 0) throw std::runtime_error("pipe");
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the kernel picks a free port
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    // Port 0 was bound, so the real number has to be read back before Url can be used.
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because Serve uses listener and stopPipe at once.
    acceptor = std::thread([this] { Serve(); });
}

LocalServer::~LocalServer() {
    // Closing the write end wakes every poll on the read end: the acceptor and
    // any stalled answer end.
    ::close(stopPipe[1]);
    // The acceptor is the one thread that adds to connections; once it has ended, the vector can
    // be walked without a lock.
    acceptor.join();
    for (std::thread& connection : connections) connection.join();
    ::close(stopPipe[0]);
    ::close(listener);
}

std::string LocalServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<ServerRequest> LocalServer::Requests() const {
    const std::lock_guard<std::mutex> guard(lock);
    return requests;
}

void LocalServer::Serve() {
    for (;;) {
        pollfd waits[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) continue;
        // A closed write end shows up as POLLHUP, which poll reports unasked, hence the test for
        // any event and not for POLLIN.
        if (waits[1].revents != 0) return;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections.emplace_back([this, fd] {
            Answer(fd);
            ::close(fd);
        });
    }
}

void LocalServer::Answer(int fd) {
    std::string head;
    char buffer[4096];
    // The head may come in several pieces, so the blank line is looked for in all that has been
    // read so far.
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd waits[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0) return;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    ServerRequest request;
    std::istringstream lines(head.substr(0, head.find("\r\n\r\n")));
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    first >> request.method >> request.target;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Lower case lets a test look up "if-none-match" however the client spelt it. A repeated
        // header keeps its last value.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        request.headers[name] = value == std::string::npos ? "" : line.substr(value);
    }
    {
        // Recorded before the handler runs, so a stalled request can be seen by Requests too.
        const std::lock_guard<std::mutex> guard(lock);
        requests.push_back(request);
    }
    const ServerReply reply = handler(request);
    if (reply.mode == ServerReply::Mode::Stall) {
        pollfd wait = {stopPipe[0], POLLIN, 0};
        ::poll(&wait, 1, -1);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                      "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    if (reply.mode != ServerReply::Mode::NoLength && reply.status != 304) {
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    out += "\r\n";
    // CutOff still announces the full length above but sends at most sendBytes.
    const std::size_t bodyBytes = reply.mode == ServerReply::Mode::Whole
                                      ? reply.body.size()
                                      : std::min(reply.sendBytes, reply.body.size());
    if (reply.status != 304) out.append(reply.body, 0, bodyBytes);
    SendAll(fd, out.data(), out.size());
    ::shutdown(fd, SHUT_WR);
}

}  // namespace tav
