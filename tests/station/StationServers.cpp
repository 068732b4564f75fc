/*
 * Runs hamlib daemons as child processes and answers text lines over loopback connections as a
 * test dictates. Start replaces a running child and polls the port until it answers, so callers
 * can connect at once. The line server records each line before asking the handler for a reply, so
 * a test can see a line that was never answered.
 */
#include "StationServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tav {

namespace {

// The probe is a real connection, closed again at once, so the daemon briefly sees a client.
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

Daemon::Daemon(std::string program, int port) : program(std::move(program)), port(port) { Start(); }

void Daemon::Start() {
    Kill();
    const std::string portText = std::to_string(port);
    pid = ::fork();
    // The child either becomes the daemon or leaves through _exit, which skips the test program's
    // own exit handlers. A failed exec shows up in the parent only as the timeout below.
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
    // The guard matters: kill with pid -1 would signal every process it may reach.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

LineServer::LineServer(Handler handler)
    : handler(std::move(handler)), server([this](LoopbackServer::Connection& c) { Answer(c); }) {}

std::vector<std::string> LineServer::Lines() const {
    std::vector<std::string> text;
    for (const Received& r : Stamped()) text.push_back(r.line);
    return text;
}

std::vector<LineServer::Received> LineServer::Stamped() const {
    std::lock_guard guard(lock);
    return lines;
}

void LineServer::Answer(LoopbackServer::Connection& connection) {
    // Holds an unfinished line between receives: "ab\ncd" yields "ab" and keeps "cd" for later.
    std::string pending;
    while (connection.Receive(pending)) {
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            {
                // The lock ends before the handler runs, so a slow handler does not block Lines.
                std::lock_guard guard(lock);
                lines.push_back({std::chrono::steady_clock::now(), line});
            }
            const std::string reply = handler(line);
            if (!reply.empty()) connection.SendNow(reply);
        }
    }
}

}  // namespace tav
