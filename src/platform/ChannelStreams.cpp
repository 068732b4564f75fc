#include "platform/ChannelStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/AsciiText.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/ItemScan.h"
#include "platform/Platform.h"
#include "platform/VirtualScreen.h"
#include "platform/WriteAll.h"

namespace tav {

namespace {

constexpr std::size_t kInputBuffer = 64 * 1024;
// A 31-day listing of 300 satellites is a few megabytes; a buffer this size
// keeps the system calls for it to a handful.
constexpr std::size_t kOutputBuffer = 256 * 1024;

void AppendCut(std::string& text, const char* bytes, std::size_t count) {
    const std::size_t room = InputFile::kMaxLine - std::min(text.size(), InputFile::kMaxLine);
    text.append(bytes, std::min(count, room));
}

}  // namespace

// --- input -------------------------------------------------------------------

InputFile::InputFile(int fd) : fd(fd), buffer(kInputBuffer) {}

InputFile::~InputFile() { ::close(fd); }

bool InputFile::Fill() {
    if (index < length) return true;
    bufferStart += length;
    index = 0;
    length = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0) {
            length = static_cast<std::size_t>(got);
            return got > 0;
        }
        if (errno != EINTR) Fail(FailureForErrno(errno));
    }
}

void InputFile::Seek(std::uint64_t offset) {
    if (offset >= bufferStart && offset <= bufferStart + length) {
        index = static_cast<std::size_t>(offset - bufferStart);
        return;
    }
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) Fail(FailureForErrno(errno));
    bufferStart = offset;
    index = 0;
    length = 0;
}

void InputFile::SkipLineEnd() {
    const int c = Peek();
    if (c == '\n') {
        ++index;
    } else if (c == '\r') {
        ++index;
        if (Peek() == '\n') ++index;
    }
}

std::string InputFile::ReadLine() {
    if (!Fill()) Fail(FailureCode::InputPastEnd);
    std::string line;
    while (Fill()) {
        const char* start = buffer.data() + index;
        const char* end = buffer.data() + length;
        const char* stop = start;
        while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
        AppendCut(line, start, static_cast<std::size_t>(stop - start));
        index += static_cast<std::size_t>(stop - start);
        if (stop != end) {
            SkipLineEnd();
            break;
        }
    }
    return line;
}

std::string InputFile::ReadBytes(std::size_t max) {
    if (!Fill()) return {};
    const std::size_t count = std::min(max, length - index);
    std::string bytes(buffer.data() + index, count);
    index += count;
    return bytes;
}

std::string InputFile::ReadItem() {
    if (!Fill()) Fail(FailureCode::InputPastEnd);
    return ScanItem(*this, kMaxLine);
}

// --- output ------------------------------------------------------------------

void CountingOutput::Write(std::string_view text) {
    const std::size_t lastEnd = text.find_last_of("\r\n");
    if (lastEnd == std::string_view::npos) {
        column += static_cast<int>(text.size());
    } else {
        column = 1 + static_cast<int>(text.size() - lastEnd - 1);
    }
    Put(text);
}

void CountingOutput::EndLine() {
    Put("\r\n");
    column = 1;
}

namespace {

class FileOutput final : public CountingOutput {
public:
    FileOutput(int fd, std::string finalPath, std::string tempPath)
        : fd(fd), finalPath(std::move(finalPath)), tempPath(std::move(tempPath)) {
        pending.reserve(kOutputBuffer);
    }

    // Reached without Close only when a failure or the program's end passes
    // by: the bytes so far are kept, but a replacement never takes the name.
    ~FileOutput() override {
        if (fd < 0) return;
        if (tempPath.empty()) {
            WriteOut();
            ::close(fd);
        } else {
            ::close(fd);
            ::unlink(tempPath.c_str());
        }
    }

    void Close() override {
        if (fd < 0) return;
        // A replacement that lost bytes on the way never takes the name.
        int error = tempPath.empty() ? 0 : lostBytes;
        if (error == 0) error = WriteOut();
        if (error == 0 && !tempPath.empty() && ::fsync(fd) != 0) error = errno;
        if (::close(fd) != 0 && error == 0) error = errno;
        fd = -1;
        if (!tempPath.empty()) {
            if (error == 0 && std::rename(tempPath.c_str(), finalPath.c_str()) != 0) error = errno;
            if (error != 0) ::unlink(tempPath.c_str());
        }
        if (error != 0) Fail(FailureForErrno(error));
    }

    void Flush() override {
        if (fd < 0) return;
        int error = WriteOut();
        // A device or pipe that cannot be synced has nothing to lose either.
        if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
        if (error != 0) {
            lostBytes = error;
            Fail(FailureForErrno(error));
        }
    }

protected:
    void Put(std::string_view bytes) override {
        pending.append(bytes);
        if (pending.size() >= kOutputBuffer) {
            if (const int error = WriteOut(); error != 0) {
                lostBytes = error;
                Fail(FailureForErrno(error));
            }
        }
    }

private:
    // Returns the errno of a failed write (0 when all went out); the
    // buffer is emptied either way so that a failure is reported once.
    int WriteOut() {
        const int error = WriteAll(fd, pending);
        pending.clear();
        return error;
    }

    int fd;
    std::string finalPath;
    std::string tempPath;
    std::string pending;
    int lostBytes = 0;  // errno of a failed write before Close
};

class PrinterOutput final : public CountingOutput {
public:
    explicit PrinterOutput(std::unique_ptr<PrinterSink> sink) : sink(std::move(sink)) {}

    void Close() override {
        if (!sink) return;
        std::unique_ptr<PrinterSink> closing = std::move(sink);
        closing->Close();
    }

protected:
    void Put(std::string_view bytes) override {
        if (!sink) Fail(FailureCode::BadFileNameOrNumber);
        sink->Write(bytes);
    }

private:
    std::unique_ptr<PrinterSink> sink;
};

class ScreenOutput final : public OutputChannel {
public:
    explicit ScreenOutput(VirtualScreen& screen) : screen(screen) {}
    void Write(std::string_view text) override { screen.Write(text); }
    void EndLine() override { screen.NewLine(); }
    int Column() const override { return screen.CursorCol(); }
    void Close() override {}

private:
    VirtualScreen& screen;
};

}  // namespace

namespace {

constexpr char kTempSuffix[] = "XXXXXX";

// Same directory as the target, so that the rename cannot cross file
// systems; a dot name, so that a left-over never shows in a listing:
// DIR/.NAME. followed by the six characters mkostemp puts in.
std::pair<std::string, std::string> ReplacementFolderAndPrefix(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return {hostPath.substr(0, base), "." + hostPath.substr(base) + "."};
}

bool IsReplacementOf(const std::string& name, const std::string& prefix) {
    constexpr std::size_t suffix = sizeof kTempSuffix - 1;
    if (name.size() != prefix.size() + suffix) return false;
    if (AsciiUpper(name.substr(0, prefix.size())) != AsciiUpper(prefix)) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
    }
    return true;
}

}  // namespace

void RemoveLeftoverReplacements(const std::string& hostPath, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    const auto [folder, prefix] = ReplacementFolderAndPrefix(hostPath);
    const auto now = fs::file_time_type::clock::now();
    std::error_code listing;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, listing), end;
         !listing && it != end; it.increment(listing)) {
        // One entry that cannot be looked at or removed is left as it is.
        std::error_code error;
        if (!IsReplacementOf(it->path().filename().string(), prefix)) continue;
        if (!it->is_regular_file(error) || error) continue;
        const auto written = it->last_write_time(error);
        // A younger one may be another TAV's save under way.
        if (!error && now - written > minAge) fs::remove(it->path(), error);
    }
}

namespace {

// Whether the open file is one of the paths, by device and inode: a link or
// another spelling of the same file is caught as well.
bool IsOneOf(int fd, const std::vector<std::string>& paths) {
    struct stat opened {};
    if (paths.empty() || ::fstat(fd, &opened) != 0) return false;
    for (const std::string& path : paths) {
        struct stat other {};
        if (::stat(path.c_str(), &other) == 0 && other.st_dev == opened.st_dev &&
            other.st_ino == opened.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<OutputChannel> OpenFileOutput(const std::string& hostPath, bool replacing,
                                              const std::vector<std::string>& keep) {
    std::string tempPath;
    int fd = -1;
    if (replacing) {
        const auto [folder, prefix] = ReplacementFolderAndPrefix(hostPath);
        tempPath = folder + prefix + kTempSuffix;
        fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
        if (fd >= 0) {
            struct stat old {};
            // The replacement keeps the old file's permissions.
            ::fchmod(fd, ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
        }
    } else {
        // Not emptied on open: it may be a file that must stay whole.
        fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0 && IsOneOf(fd, keep)) {
            ::close(fd);
            Fail(FailureCode::PermissionDenied);
        }
        struct stat info {};
        // A device or a pipe has nothing to empty.
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            Fail(FailureForErrno(error));
        }
    }
    if (fd < 0) Fail(FailureForErrno(errno));
    return std::make_unique<FileOutput>(fd, hostPath, std::move(tempPath));
}

std::unique_ptr<OutputChannel> MakePrinterOutput(std::unique_ptr<PrinterSink> sink) {
    return std::make_unique<PrinterOutput>(std::move(sink));
}

std::unique_ptr<OutputChannel> MakeScreenOutput(VirtualScreen& screen) {
    return std::make_unique<ScreenOutput>(screen);
}

}  // namespace tav
