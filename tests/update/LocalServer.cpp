/*
 * Answers each connection with one reply and then ends sending. The loopback server hands a
 * connection to Answer, which reads up to the blank line after the headers, parses the request,
 * records it, asks the handler for a reply and writes that reply as its mode demands. The record
 * is shared between Answer and the test that reads it, so both sides take the same lock.
 */
#include "LocalServer.h"

#include <algorithm>
#include <cctype>
#include <sstream>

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

}  // namespace

// The server is the last member, so the handler, the lock and the list already exist when the
// first connection can reach Answer.
LocalServer::LocalServer(Handler handler)
    : handler(std::move(handler)), server([this](LoopbackServer::Connection& c) { Answer(c); }) {}

std::string LocalServer::Url(const std::string& path) const {
    return "http://" + server.HostPort() + path;
}

std::vector<ServerRequest> LocalServer::Requests() const {
    const std::lock_guard<std::mutex> guard(lock);
    return requests;
}

void LocalServer::Answer(LoopbackServer::Connection& connection) {
    std::string head;
    // The head may come in several pieces, so all of it is searched again after each one. If
    // receiving fails first, nothing is recorded and the handler is not asked.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!connection.Receive(head)) return;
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
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A header without a value, such as "X:", finds no position and is stored as an empty
        // string; substr would throw on npos.
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        request.headers[name] = value == std::string::npos ? "" : line.substr(value);
    }
    {
        // Recorded before the handler runs, so a stalled request is seen too. The lock ends with
        // this block, so a handler may call Requests() without a deadlock.
        const std::lock_guard<std::mutex> guard(lock);
        requests.push_back(request);
    }
    const ServerReply reply = handler(request);
    if (reply.mode == ServerReply::Mode::Stall) {
        connection.WaitForStop();
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                      "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    if (reply.mode != ServerReply::Mode::NoLength && reply.status != 304) {
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    out += "\r\n";
    // With a body of 100 bytes and sendBytes 40, CutOff announces 100 and sends 40. The minimum
    // keeps a sendBytes beyond the body at the body's size.
    const std::size_t bodyBytes = reply.mode == ServerReply::Mode::Whole
                                      ? reply.body.size()
                                      : std::min(reply.sendBytes, reply.body.size());
    if (reply.status != 304) out.append(reply.body, 0, bodyBytes);
    connection.Send(out);
    connection.EndSending();
}

}  // namespace tav
