#pragma once
// The streams behind the numbered channels: a buffered reader for input
// files and the output kinds (file, printer, screen). Channels.cpp owns them;
// they are apart only to keep each file to one subject.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Channels.h"

namespace tav {

class PrinterSink;

// Reads a file through one buffer, so that the element readers can step
// back to a remembered byte and read on without reopening anything.
class InputFile {
public:
    static constexpr std::size_t kMaxLine = 32767;

    explicit InputFile(int fd);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::string ReadLine();
    std::string ReadItem();
    std::string ReadBytes(std::size_t max);
    bool AtEnd() { return !Fill(); }
    void Seek(std::uint64_t offset);
    std::uint64_t Position() const { return bufferStart + index; }

    // For ScanItem.
    int Peek() { return Fill() ? static_cast<unsigned char>(buffer[index]) : -1; }
    void Advance() { ++index; }
    void SkipLineEnd();  // at CR or LF: consumes CR LF, CR or LF

private:
    bool Fill();  // false when no byte is left
    int fd;
    std::vector<char> buffer;
    std::size_t index = 0;
    std::size_t length = 0;
    std::uint64_t bufferStart = 0;
};

// Counts the characters of the current line for TAB and the print zones.
class CountingOutput : public OutputChannel {
public:
    void Write(std::string_view text) final;
    void EndLine() final;
    int Column() const final { return column; }

protected:
    virtual void Put(std::string_view bytes) = 0;

private:
    int column = 1;
};

// A file created or emptied on open; replacing=true writes a temporary file
// beside it that takes the name only when Close succeeds. A file that is one
// of keep (host paths; the same device and inode, through any link) is
// refused with Failure{70} before a byte of it changes.
std::unique_ptr<OutputChannel> OpenFileOutput(const std::string& hostPath, bool replacing,
                                              const std::vector<std::string>& keep = {});
// Removes the temporary files a replacing open of hostPath left when the
// program was killed before Close (any letter case of the name), once they
// are older than minAge.
void RemoveLeftoverReplacements(const std::string& hostPath, std::chrono::seconds minAge);
std::unique_ptr<OutputChannel> MakePrinterOutput(std::unique_ptr<PrinterSink> sink);
std::unique_ptr<OutputChannel> MakeScreenOutput(VirtualScreen& screen);

}  // namespace tav
