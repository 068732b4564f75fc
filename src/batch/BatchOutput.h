#pragma once
// Where tav-list writes, and how it says what went wrong with a file: one
// line "tav-list: FILE: what happened". The -o file is a Linux path taken as
// given (no DOS-name matching, no printer names); an output that is one of the
// files the run reads is refused before a byte is written. A file is written
// under a temporary name beside it and takes its name only once it is whole.

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "companion/ElementFile.h"
#include "companion/ErrorWords.h"
#include "platform/Failure.h"

namespace tav {

std::string FailurePhrase(FailureCode code);
// "tav-list: FILE: what"
std::string FileError(const std::string& file, const std::string& what);

class BatchOutput {
public:
    enum class Opened { Ok, IsAnInput, Failed };

    BatchOutput() = default;
    ~BatchOutput();
    BatchOutput(const BatchOutput&) = delete;
    BatchOutput& operator=(const BatchOutput&) = delete;

    // path empty: standard output. inputs are host paths the run reads: an
    // output that is the same file (device and inode, through any link) is
    // IsAnInput, and the file is left as it was.
    Opened Open(const std::string& path, const std::vector<std::string>& inputs);
    // False when the bytes could not all be written; Error() says why.
    bool Write(std::string_view bytes);
    // Closes a file and gives it its name; false when its last bytes or the
    // rename failed, and then the earlier file is as it was.
    bool Close();

    const std::string& Name() const { return name_; }
    int Error() const { return error_; }

private:
    bool OpenTemporary(const std::string& target, const struct stat* existing);
    // Removes the temporary file of a run that did not end well.
    void Discard();

    int fd_ = -1;
    bool ownFd_ = false;
    int error_ = 0;
    std::string name_;
    std::string temporary_;  // the file written, until it is renamed
    std::string target_;
    // Bytes written, and those handed to the disk before the sync.
    std::size_t written_ = 0, flushed_ = 0;
    static constexpr std::size_t kWriteBehindBytes = 1 << 20;
};

}  // namespace tav
