#pragma once
// --log FILE: one csv line for every command sent to the rotator or the
// radio, appended, so that a pass can be checked afterwards. The station
// writes through it; tav-track opens it before the screen starts, so that a
// file that cannot be written is said at once.

#include <cstdio>
#include <string>

namespace tav {

class CommandLog {
public:
    CommandLog() = default;
    ~CommandLog();
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    // Opens path for appending and writes the header to an empty file; the
    // reason on failure ("" when done).
    std::string Open(const std::string& path);
    bool IsOpen() const { return file != nullptr; }
    // utcSeconds is the tracking clock's time; device "rotator" or "radio";
    // command in the daemons' protocol words ("P 123.4 45.6"), reply as
    // answered ("RPRT 0"). Fields are quoted where csv needs it.
    void Append(double utcSeconds, const std::string& device, const std::string& command,
                const std::string& reply);

private:
    std::FILE* file = nullptr;
};

}  // namespace tav
