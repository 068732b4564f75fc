#pragma once
// A small HTTP server on 127.0.0.1 with a free port, for tav-update's tests:
// each request is answered by the test's handler, and every request is kept
// so that a test can see what tav-update sent (or that it sent nothing).

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace tav {

struct ServerRequest {
    std::string method;
    std::string target;                          // "/path?query"
    std::map<std::string, std::string> headers;  // names in lower case
};

struct ServerReply {
    enum class Mode {
        Whole,     // Content-Length and the whole body
        CutOff,    // Content-Length of the whole body, then sendBytes of it and the end
        NoLength,  // no Content-Length: sendBytes of the body, then the connection closes
        Stall,     // reads the request and never answers
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    ServerReply(int status = 200, std::string body = "", Headers headers = {},
                Mode mode = Mode::Whole, std::size_t sendBytes = 0)
        : status(status),
          body(std::move(body)),
          headers(std::move(headers)),
          mode(mode),
          sendBytes(sendBytes) {}
    int status;
    std::string body;
    Headers headers;
    Mode mode;
    std::size_t sendBytes;
};

class LocalServer {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;
    explicit LocalServer(Handler handler);

    int Port() const { return server.Port(); }
    std::string Url(const std::string& path) const;
    std::vector<ServerRequest> Requests() const;

private:
    void Answer(LoopbackServer::Connection& connection);

    Handler handler;
    mutable std::mutex lock;
    std::vector<ServerRequest> requests;
    LoopbackServer server;  // last: it stops before what its handler uses goes
};

}  // namespace tav
