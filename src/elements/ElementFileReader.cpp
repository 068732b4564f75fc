#include "elements/ElementFileReader.h"

#include <string>

#include "core/Program.h"
#include "core/ScreenKit.h"

namespace tav {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
// Far more than 300 sets take in any format; a file picked by mistake (a disk
// image, say) must not be taken into memory whole.
constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

// Neither format found: the message stands for three seconds, or until a key
// is pressed, with the clock standing still so that its ticks do not end it.
void ShowNoData(Program& program) {
    BlankRowsFromColumn3(program, 7, 22);
    VirtualScreen& screen = program.Screen();
    screen.Locate(kFooterRow, 3);
    screen.Write("No valid data found      ");
    screen.NewLine();
    program.platform.DisableTimer();
    program.platform.Pause(3);
    program.platform.EnableTimer();
    BlankFooterRows(program);
}

}  // namespace

InputChannelGuard::~InputChannelGuard() { program.Files().Close(channel); }

void BlankRowsFromColumn3(Program& program, int first, int last) {
    VirtualScreen& screen = program.Screen();
    const std::string blanks(76, ' ');
    for (int row = first; row <= last; ++row) {
        screen.Locate(row, 3);
        screen.Write(blanks);
    }
}

void BlankFooterRows(Program& program) {
    VirtualScreen& screen = program.Screen();
    screen.Locate(kFooterRow, 1);
    screen.Write(std::string(80, ' '));
    screen.Locate(25, 1);
    screen.Write(std::string(78, ' '));
}

bool ReadElementFile(Program& program, const std::string& file) {
    // State, not only the parameter: a failure to open or read the file is
    // reported by the failure handler (and tav-list) with currentFile's name.
    program.currentFile = file;
    Channels& files = program.Files();
    const int channel = files.FreeChannel();
    files.OpenInput(channel, program.currentFile);
    const InputChannelGuard guard(program, channel);

    BlankRowsFromColumn3(program, 7, 18);
    BlankFooterRows(program);
    program.Screen().SetCursorVisible(false);

    std::string bytes;
    while (bytes.size() < kMaxReadBytes) {
        const std::string block = files.ReadBytes(channel, kReadBlock);
        if (block.empty()) break;
        bytes += block;
    }
    files.Close(channel);
    ParsedElements parsed = ParseElements(bytes, kMaxSatellites);
    if (parsed.format == ElementFormat::None) {
        ShowNoData(program);
        return false;
    }
    SatelliteTable& table = program.table;
    for (std::size_t i = 0; i < parsed.sets.size(); ++i) {
        table.slots[i + 1] = std::move(parsed.sets[i]);
    }
    table.satCount = static_cast<std::int16_t>(parsed.sets.size());
    table.rawElements = parsed.rawElements;
    return true;
}

}  // namespace tav
