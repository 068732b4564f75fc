/*
 * Appends time-stamped csv lines to a file that stays open as long as the object lives. Open hands
 * out a log only once the file is open and, if it was empty, has its header flushed. Both writers
 * build their line first and take the mutex just for the write, which also guards the fault text
 * that Fault copies out.
 */
#include "station/CommandLog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CivilCalendar.h"

namespace tav {

namespace {

// A UTC DayNumber as "2027-04-14T12:00:00.250Z": commands go out many times a second.
std::string MillisecondStamp(double day) {
    // Rounding comes before the split, so 59.9996 s carries into the next minute instead of
    // printing 1000 ms.
    const long long ms = std::llround(day * kSecondsPerDay * 1000.0);
    // Floors where plain division would truncate: ms = -250 gives seconds = -1 and a fraction of
    // 750, not a negative one.
    const long long seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    const CivilTime t = CivilTimeOf(seconds + kDayNumberUnixDays * kSecondsPerDay);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, ms - seconds * 1000);
    return text;
}

}  // namespace

std::unique_ptr<CommandLog> CommandLog::Open(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The log owns the file from here, so the early return below closes it through the destructor.
    std::unique_ptr<CommandLog> log(new CommandLog(file));
    // In append mode the position is the end: 0 means a new or empty file.
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) == 0) {
        if (std::fputs("time_utc,device,command,reply\n", file) < 0 || std::fflush(file) != 0) {
            *error = "cannot write " + path + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    return log;
}

CommandLog::~CommandLog() { std::fclose(file); }

void CommandLog::Append(double time, const std::string& device, const std::string& command,
                        int code) {
    const std::string line = MillisecondStamp(time) + "," + device + "," + command + ",RPRT " +
                             std::to_string(code) + "\n";
    std::lock_guard lock(mutex);
    // Flushed line by line, so a run that is killed keeps what it sent.
    if (std::fputs(line.c_str(), file) < 0 || std::fflush(file) != 0)
        fault = std::string("log not written: ") + std::strerror(errno);
}

void CommandLog::Note(double time, const std::string& device, const std::string& words) {
    std::string quoted = "\"";
    // An inner quote is doubled, so a comma or quote in the words stays inside the one field.
    for (char c : words) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string line = MillisecondStamp(time) + "," + device + "," + quoted + "\",\n";
    std::lock_guard lock(mutex);
    if (std::fputs(line.c_str(), file) < 0 || std::fflush(file) != 0)
        fault = std::string("log not written: ") + std::strerror(errno);
}

// The latest failure stays: a later good write does not clear it.
std::string CommandLog::Fault() const {
    std::lock_guard lock(mutex);
    return fault;
}

}  // namespace tav
