#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tav {

namespace {

int ListenOnLoopback() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the kernel picks a free port
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Waits for fd to be readable; false when the server stops first.
bool Readable(int fd, int stopFd) {
    for (;;) {
        pollfd waits[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) continue;  // a signal: wait again
        // A closed write end shows as POLLHUP, which poll reports unasked, so a stop wins even
        // when fd has bytes waiting.
        return waits[1].revents == 0;
    }
}

}  // namespace

int FreeLoopbackPort() {
    const int fd = ListenOnLoopback();
    const int port = PortOf(fd);
    ::close(fd);
    return port;
}

bool LoopbackServer::Connection::Receive(std::string& into) {
    if (!Readable(fd, stopFd)) return false;
    char buffer[4096];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool LoopbackServer::Connection::Send(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        // Without MSG_NOSIGNAL a peer that has closed would by default end the whole test process
        // with SIGPIPE instead of giving false here.
        const ssize_t put = ::send(fd, data, size, MSG_NOSIGNAL);
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

void LoopbackServer::Connection::SendNow(const std::string& bytes) {
    [[maybe_unused]] const ssize_t put =
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void LoopbackServer::Connection::EndSending() { ::shutdown(fd, SHUT_WR); }

void LoopbackServer::Connection::WaitForStop() {
    pollfd wait = {stopFd, POLLIN, 0};
    while (::poll(&wait, 1, -1) < 0) {
    }
}

LoopbackServer::LoopbackServer(Handler handler) : handler(std::move(handler)) {
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    listener = ListenOnLoopback();
    port = PortOf(listener);
    // Started last, since Accept uses the pipe and the listener at once.
    acceptor = std::thread([this] { Accept(); });
}

void LoopbackServer::Stop() {
    // Already stopped, so the destructor may follow an explicit Stop().
    if (stopPipe[1] < 0) return;
    // Closing the write end wakes every poll on the read end: the acceptor
    // and every connection's wait.
    ::close(stopPipe[1]);
    stopPipe[1] = -1;
    // The acceptor goes first: once it has ended, connections can no longer grow under the loop
    // below.
    acceptor.join();
    for (std::thread& connection : connections) connection.join();
    ::close(stopPipe[0]);
    ::close(listener);
}

void LoopbackServer::DropConnections() {
    const std::lock_guard<std::mutex> guard(lock);
    // Shutdown, not close: each descriptor stays with its connection's thread, which closes it
    // when the handler returns.
    for (const int fd : open) ::shutdown(fd, SHUT_RDWR);
}

void LoopbackServer::Accept() {
    while (Readable(listener, stopPipe[0])) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        {
            const std::lock_guard<std::mutex> guard(lock);
            open.push_back(fd);
        }
        connections.emplace_back([this, fd] {
            Connection connection(fd, stopPipe[0]);
            handler(connection);
            {
                const std::lock_guard<std::mutex> guard(lock);
                // Off the list before the close, or DropConnections could shut down an unrelated
                // socket that was given the same number.
                open.erase(std::find(open.begin(), open.end(), fd));
            }
            ::close(fd);
        });
    }
}

}  // namespace tav
