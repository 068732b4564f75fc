#pragma once
// One conversation with rotctld or rigctld over its text protocol: a request
// line out, answer lines back. Nothing the daemon sends is trusted: a line
// longer than any answer, a byte that is not printable or more than a few
// kilobytes for one request makes the answer garbled, and every answer must
// come within 1 s.

#include <memory>
#include <string>
#include <vector>

#include "station/StationDevice.h"

namespace tav {

class DaemonSocket {
public:
    // Connected to "host:port" within 1 s, or none with *fault saying why.
    static std::unique_ptr<DaemonSocket> Connect(const std::string& hostPort, DeviceResult* fault);
    ~DaemonSocket();
    DaemonSocket(const DaemonSocket&) = delete;
    DaemonSocket& operator=(const DaemonSocket&) = delete;

    // Sends request and a newline, then reads lines into *answer until one
    // is "RPRT n" (its n in *code), or `lines` of them came (lines > 0), or
    // one reads "done" (lines < 0). *code is 0 when no RPRT came.
    DeviceResult Ask(const std::string& request, int lines, std::vector<std::string>* answer,
                     int* code);

private:
    explicit DaemonSocket(int fd) : fd(fd) {}
    DeviceResult ReadLine(std::string* line, long* budget);

    int fd;
    std::string buffered;
};

// "12.5" as a number, or none unless the whole text is one finite number.
std::optional<double> ParseNumber(const std::string& text);

}  // namespace tav
