#pragma once
// --log FILE: one csv line per command sent to the rotator or the radio,
// appended (header "time_utc,device,command,reply" when the file is new or
// empty). Both device threads write to it.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace tav {

class CommandLog {
public:
    // The log, or none with *error saying why the file cannot be opened.
    static std::unique_ptr<CommandLog> Open(const std::string& path, std::string* error);
    ~CommandLog();
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    // time: the tracking clock, UTC DayNumber; code: hamlib's answer (0 or negative).
    void Append(double time, const std::string& device, const std::string& command, int code);
    // A line of words in place of a command, such as a warning, with no reply.
    void Note(double time, const std::string& device, const std::string& words);
    // Empty, or why a line could not be written (the disk full, say).
    std::string Fault() const;

private:
    explicit CommandLog(std::FILE* file) : file(file) {}

    mutable std::mutex mutex;
    std::FILE* file;
    std::string fault;
};

}  // namespace tav
