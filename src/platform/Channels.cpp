/*
 * Keeps a table of numbered channels, each holding one open stream, and turns DOS names into
 * files, the printer or the screen. An open checks that the number is free, builds the stream and
 * only then fills the slot, so a failed open leaves the channel free. Reads look up the slot and
 * its input stream; writers get the output stream and use it directly. Failures leave as
 * exceptions, and stream destructors release what was open.
 */
#include "platform/Channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/ChannelStreams.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

namespace tav {

// One of the two is set, by the open that claimed the slot; the null one is how a read from an
// output channel, or the reverse, is detected.
struct Channels::Slot {
    std::unique_ptr<InputFile> input;
    std::unique_ptr<OutputChannel> output;
};

// A column already passed is reached on the next line: in a file at column 25, Tab(20) ends the
// line and writes 19 spaces from column 1. At column 20 it writes nothing.
void OutputChannel::Tab(int column) {
    if (Column() > column) EndLine();
    if (Column() < column) Write(std::string(static_cast<std::size_t>(column - Column()), ' '));
}

// The screen's width limits files and the printer too, so zones wrap alike on every output.
void OutputChannel::NextZone() {
    const int next = NextZoneColumn(Column());
    if (next > VirtualScreen::kCols) {
        EndLine();
    } else {
        Write(std::string(static_cast<std::size_t>(next - Column()), ' '));
    }
}

Channels::Channels(Platform& platform) : platform(platform) {}

// Each stream's destructor releases it without throwing: a file keeps what
// was written, a replacement is dropped, the printer job is ended.
Channels::~Channels() = default;

// Runs before a name is opened: an output open empties the file, which must not happen for a
// channel that is taken.
void Channels::CheckFree(int channel) const {
    if (channel < 1 || channel > kMaxChannel) Fail(FailureCode::BadFileNameOrNumber);
    if (slots[static_cast<std::size_t>(channel)]) Fail(FailureCode::FileAlreadyOpen);
}

// Checks nothing and would destroy a stream already in the slot, so CheckFree has to come first.
Channels::Slot& Channels::Claim(int channel) {
    return *(slots[static_cast<std::size_t>(channel)] = std::make_unique<Slot>());
}

Channels::Slot& Channels::Opened(int channel) {
    if (channel < 1 || channel > kMaxChannel || !slots[static_cast<std::size_t>(channel)]) {
        Fail(FailureCode::BadFileNameOrNumber);
    }
    return *slots[static_cast<std::size_t>(channel)];
}

void Channels::OpenInput(int channel, const std::string& dosName) {
    CheckFree(channel);
    if (IsPrinterName(dosName) || IsScreenName(dosName)) Fail(FailureCode::BadFileMode);
    const std::string path = ResolveDosPath(dosName, true);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(FailureForErrno(errno));
    // Either failure below closes the descriptor through this object's destructor.
    auto input = std::make_unique<InputFile>(fd);  // owns fd from here
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail(FailureForErrno(errno));
    // Linux opens a directory for reading; DOS refused it.
    if (S_ISDIR(info.st_mode)) Fail(FailureCode::PathFileAccessError);
    Claim(channel).input = std::move(input);
}

void Channels::OpenOutput(int channel, const std::string& dosName) {
    OpenOutputKeeping(channel, dosName, {});
}

void Channels::OpenOutputKeeping(int channel, const std::string& dosName,
                                 const std::vector<std::string>& keep) {
    CheckFree(channel);
    std::unique_ptr<OutputChannel> output;
    if (IsPrinterName(dosName)) {
        output = MakePrinterOutput(platform.OpenPrinter());
    } else if (IsScreenName(dosName)) {
        output = MakeScreenOutput(platform.Screen());
    } else {
        const std::string path = ResolveDosPath(dosName, false);
        std::vector<std::string> keepPaths;
        for (const std::string& name : keep) {
            // A kept file that is not there cannot be overwritten.
            try {
                keepPaths.push_back(ResolveDosPath(name, true));
            } catch (const Failure&) {
            }
        }
        // The kept files are compared before the target is emptied.
        output = OpenFileOutput(path, false, keepPaths);
    }
    Claim(channel).output = std::move(output);
}

// The old file stays under its name until Close renames the finished replacement over it.
void Channels::OpenReplacing(int channel, const std::string& dosName) {
    CheckFree(channel);
    if (IsPrinterName(dosName) || IsScreenName(dosName)) Fail(FailureCode::BadFileMode);
    auto output = OpenFileOutput(ResolveDosPath(dosName, false), true);
    Claim(channel).output = std::move(output);
}

void Channels::RemoveLeftoverReplacements(const std::string& dosName, std::chrono::seconds minAge) {
    // Without the qualifier the call would find this member and recurse.
    tav::RemoveLeftoverReplacements(ResolveDosPath(dosName, false), minAge);
}

// Closing a channel that is not open does nothing.
void Channels::Close(int channel) {
    if (channel < 1 || channel > kMaxChannel) Fail(FailureCode::BadFileNameOrNumber);
    // The channel is free again even when the last bytes fail to go out.
    std::unique_ptr<Slot> slot = std::move(slots[static_cast<std::size_t>(channel)]);
    // Called explicitly because the destructor reports no write error and would drop a
    // replacement.
    if (slot && slot->output) slot->output->Close();
}

void Channels::Discard(int channel) {
    if (channel >= 1 && channel <= kMaxChannel) slots[static_cast<std::size_t>(channel)].reset();
}

void Channels::CloseAll() {
    std::optional<FailureCode> firstFailure;
    for (int channel = 1; channel <= kMaxChannel; ++channel) {
        try {
            Close(channel);
        } catch (const Failure& failure) {
            // Every channel is closed before the first failure is reported.
            if (!firstFailure) firstFailure = failure.code;
        }
    }
    if (firstFailure) Fail(*firstFailure);
}

bool Channels::IsOpen(int channel) const {
    return channel >= 1 && channel <= kMaxChannel && slots[static_cast<std::size_t>(channel)];
}

// Channels 1 and 2 are never handed out. Nothing is reserved: a second call before an open returns
// the same number.
int Channels::FreeChannel() const {
    for (int channel = 3; channel <= kMaxChannel; ++channel) {
        if (!IsOpen(channel)) return channel;
    }
    Fail(FailureCode::TooManyFiles);
}

namespace {

InputFile& AsInput(std::unique_ptr<InputFile>& input) {
    if (!input) Fail(FailureCode::BadFileNameOrNumber);
    return *input;
}

}  // namespace

std::string Channels::ReadLine(int channel) { return AsInput(Opened(channel).input).ReadLine(); }

std::string Channels::ReadItem(int channel) { return AsInput(Opened(channel).input).ReadItem(); }

std::string Channels::ReadBytes(int channel, std::size_t max) {
    return AsInput(Opened(channel).input).ReadBytes(max);
}

bool Channels::AtEnd(int channel) { return AsInput(Opened(channel).input).AtEnd(); }

void Channels::Seek(int channel, std::uint64_t offset) {
    AsInput(Opened(channel).input).Seek(offset);
}

std::uint64_t Channels::Position(int channel) { return AsInput(Opened(channel).input).Position(); }

// The reference is valid until the channel is closed or discarded.
OutputChannel& Channels::Output(int channel) {
    Slot& slot = Opened(channel);
    if (!slot.output) Fail(FailureCode::BadFileNameOrNumber);
    return *slot.output;
}

}  // namespace tav
