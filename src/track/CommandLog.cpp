/*
 * Appends commands and their replies to a csv file that stays open between calls and is closed by
 * the destructor or by the next Open.
 */
#include "track/CommandLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "export/CsvWriter.h"
#include "export/TimeScale.h"

namespace tav {

CommandLog::~CommandLog() {
    if (file != nullptr) std::fclose(file);
}

std::string CommandLog::Open(const std::string& path) {
    if (file != nullptr) std::fclose(file);
    // Append mode keeps earlier lines, and binary mode keeps the line ends as plain LF.
    file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return path + ": " + std::strerror(errno);
    if (std::ftell(file) == 0) {
        std::fputs("time_utc,device,command,reply\n", file);
        std::fflush(file);
    }
    return "";
}

void CommandLog::Append(double utcSeconds, const std::string& device, const std::string& command,
                        const std::string& reply) {
    // Without an open file the call does nothing, so callers need not test IsOpen first.
    if (file == nullptr) return;
    const std::string line = IsoUtc(static_cast<long long>(std::floor(utcSeconds))) + "," +
                             CsvField(device) + "," + CsvField(command) + "," + CsvField(reply) +
                             "\n";
    std::fputs(line.c_str(), file);
    // Each line reaches the file at once: a log is read while the pass runs.
    std::fflush(file);
}

}  // namespace tav
