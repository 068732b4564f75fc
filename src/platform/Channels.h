#pragma once
// Numbered file channels: 1 the screen stream, 2 the printer or a listing
// file, 6 the settings file, the others free. Names are DOS names, resolved
// case-insensitively (DosNames.h); "LPT1", "LPT1:" and "PRN" are the printer,
// "SCRN:" the screen. Every operating-system error becomes a Failure code.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class VirtualScreen;
class Platform;

// An output channel: counts the characters written on its current line, so
// that print zones and TAB work the same on screen, paper and in files.
class OutputChannel {
public:
    virtual ~OutputChannel() = default;
    virtual void Write(std::string_view text) = 0;
    virtual void EndLine() = 0;      // CR LF in files and to the printer
    virtual int Column() const = 0;  // 1-based column of the next character
    virtual void Close() = 0;        // flushes; a failure to write is thrown here
    // Puts what is written so far on the disk, the channel staying open: a
    // file then survives a crash or a lost terminal. Nothing for the others.
    virtual void Flush() {}
    void Tab(int column);  // blanks up to column, next line first if past it
    void NextZone();       // next 14-column print zone
};

class Channels {
public:
    static constexpr int kMaxChannel = 15;

    explicit Channels(Platform& platform);
    ~Channels();
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    // Failures: 53, 76, 70, 64 ...; 55 when the channel is already open.
    void OpenInput(int channel, const std::string& dosName);
    // A file created or emptied, the printer (Failure{25}) or the screen.
    void OpenOutput(int channel, const std::string& dosName);
    // OpenOutput for a listing: a file that is one of keep (DOS names of the
    // files the program reads; the same file through any link or spelling)
    // is refused with Failure{70} and stays as it was.
    void OpenOutputKeeping(int channel, const std::string& dosName,
                           const std::vector<std::string>& keep);
    // Like OpenOutput for a file, but the old file stays whole until Close
    // has written the new one completely (a temporary file renamed over it).
    void OpenReplacing(int channel, const std::string& dosName);
    // Removes what OpenReplacing of dosName left behind when the program was
    // killed before Close, once older than minAge (a younger one may be
    // another program's save under way).
    void RemoveLeftoverReplacements(const std::string& dosName, std::chrono::seconds minAge);
    void Close(int channel);  // closing a channel that is not open does nothing
    // Frees the channel without a failure: a replacement never takes the
    // name, a file keeps what reached it.
    void Discard(int channel);
    void CloseAll();
    bool IsOpen(int channel) const;
    int FreeChannel() const;  // FREEFILE: the lowest channel not open, from 3 up; none: 67

    // Input. Lines end at CR LF, LF or CR; the last line may lack its end; a
    // line longer than 32767 bytes is cut there (the rest is skipped).
    std::string ReadLine(int channel);  // past the end: Failure{InputPastEnd}
    // INPUT #: leading blanks skipped, ends at a comma or the line end; a
    // leading double quote starts a quoted item that ends at the next quote.
    std::string ReadItem(int channel);
    // Up to max bytes from the position on, exactly as the file holds them
    // (no line ends taken out, no cut); "" at the end.
    std::string ReadBytes(int channel, std::size_t max);
    bool AtEnd(int channel);
    void Seek(int channel, std::uint64_t offset);  // 0 is the first byte
    std::uint64_t Position(int channel);           // offset of the next byte to read

    // Output.
    OutputChannel& Output(int channel);  // Failure{52} if not open for output
    void Write(int channel, std::string_view text) { Output(channel).Write(text); }
    void EndLine(int channel) { Output(channel).EndLine(); }
    void WriteLine(int channel, std::string_view text) {
        Write(channel, text);
        EndLine(channel);
    }

private:
    struct Slot;
    void CheckFree(int channel) const;  // 52 out of range, 55 already open
    Slot& Claim(int channel);           // after CheckFree, once the stream is open
    Slot& Opened(int channel);          // 52 when out of range or not open
    Platform& platform;
    std::array<std::unique_ptr<Slot>, kMaxChannel + 1> slots;
};

}  // namespace tav
