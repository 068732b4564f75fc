#include "StationServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace tav {

namespace {

int Listen(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

int FreePort() {
    const int fd = Listen(0);
    const int port = PortOf(fd);
    ::close(fd);
    return port;
}

Daemon::Daemon(std::string program, int port) : program(std::move(program)), port(port) { Start(); }

void Daemon::Start() {
    Kill();
    const std::string portText = std::to_string(port);
    pid = ::fork();
    if (pid == 0) {
        const char* args[] = {program.c_str(),  "-m",   "1", "-T", "127.0.0.1", "-t",
                              portText.c_str(), nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(args));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(program + " does not listen on port " + portText);
        ::usleep(20000);
    }
}

void Daemon::Kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

LineServer::LineServer(Handler handler) : handler(std::move(handler)) {
    if (::pipe(stopPipe) != 0) throw std::runtime_error("pipe");
    listener = Listen(0);
    port = PortOf(listener);
    acceptor = std::thread([this] { Serve(); });
}

LineServer::~LineServer() {
    // Closing the write end wakes every poll on the read end.
    ::close(stopPipe[1]);
    acceptor.join();
    for (std::thread& connection : connections) connection.join();
    ::close(stopPipe[0]);
    ::close(listener);
}

std::vector<std::string> LineServer::Lines() const {
    std::vector<std::string> text;
    for (const Received& r : Stamped()) text.push_back(r.line);
    return text;
}

std::vector<LineServer::Received> LineServer::Stamped() const {
    std::lock_guard guard(lock);
    return lines;
}

void LineServer::Drop() {
    std::lock_guard guard(lock);
    for (const int fd : open) ::shutdown(fd, SHUT_RDWR);
}

void LineServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) return;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) connections.emplace_back([this, fd] { Answer(fd); });
    }
}

void LineServer::Answer(int fd) {
    {
        std::lock_guard guard(lock);
        open.push_back(fd);
    }
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) break;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            {
                std::lock_guard guard(lock);
                lines.push_back({std::chrono::steady_clock::now(), line});
            }
            const std::string reply = handler(line);
            if (!reply.empty()) ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }
    {
        std::lock_guard guard(lock);
        open.erase(std::find(open.begin(), open.end(), fd));
    }
    ::close(fd);
}

}  // namespace tav
