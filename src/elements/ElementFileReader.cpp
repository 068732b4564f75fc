#include "elements/ElementFileReader.h"

#include <string>

#include "core/Program.h"
#include "core/ScreenKit.h"
#include "elements/OmmReader.h"
#include "elements/SatelliteTable.h"
#include "orbit/Propagator.h"

namespace tav {

namespace {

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

    // An OMM file says so in its first line; it is read as one when it turns
    // out to hold OMM objects, and any other file as before.
    if (const OmmForm form = DetectOmmForm(files, channel); form != OmmForm::None) {
        if (ReadOmmRecords(program, channel, form)) return true;
    }
    files.Seek(channel, 0);

    // Whichever comes first decides: a line containing "Satellite:" or a
    // line beginning "1 " directly followed by one beginning "2 ".
    while (!files.AtEnd(channel)) {
        const std::string line = files.ReadLine(channel);
        if (line.find("Satellite:") != std::string::npos) {
            files.Seek(channel, 0);
            ReadAmsatRecords(program, channel);
            return true;
        }
        if (BeginsWith(line, "1 ")) {
            if (files.AtEnd(channel)) break;
            // The candidate second line is not examined again, even when it
            // begins "1 " itself.
            if (BeginsWith(files.ReadLine(channel), "2 ")) {
                files.Seek(channel, 0);
                ReadTwoLineRecords(program, channel);
                return true;
            }
        }
    }

    files.Close(channel);
    ShowNoData(program);
    return false;
}

bool AcceptRecord(Program& program, int& n) {
    SatelliteTable& table = program.table;
    StoreElementSet(table, n);
    PrepareDerivedConstants(table.slots[static_cast<std::size_t>(n)]);
    ++n;
    return n <= kMaxSatellites;
}

void FinishReading(Program& program, int channel, int n) {
    program.Files().Close(channel);
    program.table.satCount = static_cast<std::int16_t>(n - 1);
}

}  // namespace tav
